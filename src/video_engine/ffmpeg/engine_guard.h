#pragma once

#include "video_engine/engine_error.h"

#include <QPointer>
#include <exception>

namespace kav::engine {

// After a co_await: an engine destroyed meanwhile ends the operation as cancelled.
template <typename T>
void ensureAlive(const QPointer<T>& self) {
  if (!self) throw EngineError::cancelled();
}

}  // namespace kav::engine
