#pragma once

#include <QString>
#include <QCoro/QCoroTask>

namespace kav {

// Copies a file in small chunks on a worker thread, so neither memory nor the UI thread depends
// on the file's size. The data goes to a temporary file beside the destination, reaches the disk
// and only then takes the destination's name: a failed copy never leaves a partial file behind
// or harms what was there. Returns false on any failure.
QCoro::Task<bool> copyFileStreaming(QString source, QString destination);

// The same copy, blocking the calling thread.
bool copyFileStreamingNow(const QString& source, const QString& destination);

}  // namespace kav
