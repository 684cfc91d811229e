/*
 * Builds the record of a finished video, reading the clock once so that its id and creation time
 * always agree.
 */
#include "video_library.h"

#include "core/platform/clock.h"

namespace kav {

FinishedVideo FinishedVideo::madeNow(const Clock& clock, ExportResult result, QString presetLabel) {
  const qint64 now = clock.nowMicroseconds();
  return {.id = QString::number(now),
          .result = std::move(result),
          .presetLabel = std::move(presetLabel),
          .createdAtMicroseconds = now};
}

}  // namespace kav
