#pragma once

#include "video_engine/export_types.h"

#include <QString>
#include <QCoro/QCoroTask>

namespace kav {

class Clock;

// One finished video as the library keeps it.
struct FinishedVideo {
  QString id;
  ExportResult result;
  QString presetLabel;
  // The same instant as the id, in microseconds since the Unix epoch.
  qint64 createdAtMicroseconds = 0;
  friend bool operator==(const FinishedVideo&, const FinishedVideo&) = default;

  // A video finished now: its id is the current time in microseconds, in decimal.
  static FinishedVideo madeNow(const Clock& clock, ExportResult result, QString presetLabel);
};

// The local library of finished videos, where the export and the quick tools record what they
// made. The library feature provides it; nothing else needs to know that feature.
class VideoLibrary {
 public:
  virtual ~VideoLibrary() = default;
  // Completes once the record is stored; throws when it cannot be.
  virtual QCoro::Task<> addVideo(FinishedVideo video) = 0;
};

}  // namespace kav
