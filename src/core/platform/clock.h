#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace kav {

// Wall-clock time behind an interface so that ids and file names are predictable in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  // Whole microseconds since the Unix epoch.
  virtual qint64 nowMicroseconds() const = 0;
  qint64 nowMilliseconds() const { return nowMicroseconds() / 1000; }
  // Local time, with the microseconds cut to milliseconds.
  QDateTime now() const { return QDateTime::fromMSecsSinceEpoch(nowMilliseconds()); }
};

class SystemClock final : public Clock {
 public:
  qint64 nowMicroseconds() const override;
};

}  // namespace kav
