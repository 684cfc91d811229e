#pragma once

#include <QString>

namespace kav {

// "mm:ss" with total minutes, so 65 minutes read "65:00".
QString formatRecordingTime(qint64 milliseconds);

// The take's file name for a start at `epochMilliseconds`.
QString narrationFileName(qint64 epochMilliseconds);

}  // namespace kav
