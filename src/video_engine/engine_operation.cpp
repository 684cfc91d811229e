/*
 * Keeps the state of one engine call: its stop flags, whether it runs and the highest share
 * published. cancel() and stopRuns() only set a flag and signal; isRunning() stays true until
 * end().
 */
#include "video_engine/engine_operation.h"

#include <QMetaObject>
#include <algorithm>

namespace kav {

void EngineOperation::cancel() {
  m_cancelRequested = true;
  emit stopRequested();
}

void EngineOperation::stopRuns() {
  m_stopped = true;
  emit stopRequested();
}

void EngineOperation::begin() {
  m_cancelRequested = false;
  m_stopped = false;
  m_highest = 0.0;
  if (m_running) return;
  m_running = true;
  emit runningChanged();
}

void EngineOperation::end() {
  if (!m_running) return;
  m_running = false;
  emit runningChanged();
}

void EngineOperation::publish(ExportProgress event) {
  if (event.stage == ExportStage::done) event.fraction = 1.0;
  if (event.fraction) {
    // A share that falls from 0.4 to 0.3 is published as 0.4.
    m_highest = std::max(m_highest, std::clamp(*event.fraction, 0.0, 1.0));
    event.fraction = m_highest;
  }
  // Listeners hear of the step after the engine has moved on, never inside it.
  QMetaObject::invokeMethod(this, [this, event] { emit progress(event); }, Qt::QueuedConnection);
}

}  // namespace kav

#include "moc_engine_operation.cpp"
