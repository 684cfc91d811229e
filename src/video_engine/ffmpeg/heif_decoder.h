#pragma once

#include <QString>
#include <QCoro/QCoroTask>

namespace kav::engine {

// Decodes the primary image of a HEIC/HEIF file into a PNG at `pngPath`. Blocking: run it off
// the UI thread. Returns an empty text on success, else what went wrong.
QString decodeHeifToPng(const QString& heifPath, const QString& pngPath);

// The file ffmpeg is to read for a still: the photo itself, or for HEIC/HEIF (which ffmpeg cannot
// read) a PNG of it decoded at `pngPath` on a worker thread. When decoding fails the original
// goes to ffmpeg, whose own diagnostics then explain the failure.
QCoro::Task<QString> readablePhoto(QString photo, QString pngPath);

}  // namespace kav::engine
