#pragma once

#include <QString>
#include <QCoro/QCoroTask>
#include <optional>

namespace kav {

// How many whole seconds a media file lasts; nothing when that cannot be found.
class MediaProbe {
 public:
  virtual ~MediaProbe() = default;
  virtual QCoro::Task<std::optional<int>> durationSeconds(QString path) = 0;
  // Stops the calls in flight; each then yields no duration.
  virtual void cancelAll() {}
};

}  // namespace kav
