/*
 * Guards one run at a time: begin() claims it, end() releases it, and a cancel in between is both
 * remembered here and passed to the engine operation.
 */
#include "tool_run.h"

#include "core/platform/clock.h"
#include "shared/video_library/video_library.h"
#include "video_engine/engine_error.h"

#include <QFile>

namespace kav {

ToolRun::ToolRun(VideoLibrary& library, const Clock& clock, QObject* parent)
    : QObject(parent), m_library(library), m_clock(clock) {
  connect(&m_operation, &EngineOperation::progress, this, &ToolRun::progress);
}

bool ToolRun::begin() {
  if (m_running) return false;
  m_running = true;
  // A cancel left over from the previous run must not stop this one.
  m_cancelRequested = false;
  emit runningChanged();
  return true;
}

void ToolRun::end() {
  if (!m_running) return;
  m_running = false;
  emit runningChanged();
}

void ToolRun::cancel() {
  if (!m_running) return;
  m_cancelRequested = true;
  m_operation.cancel();
}

void ToolRun::throwIfCancelled() const {
  if (m_cancelRequested) throw EngineError::cancelled();
}

QCoro::Task<ExportResult> ToolRun::keep(ExportResult result, QString preset) {
  if (m_cancelRequested) {
    // The engine has already written the file by now, so it is deleted before the throw and no
    // library record is made.
    QFile::remove(result.outputPath);
    throw EngineError::cancelled();
  }
  auto adding = m_library.addVideo(FinishedVideo::madeNow(m_clock, result, preset));
  co_await adding;
  co_return result;
}

}  // namespace kav

#include "moc_tool_run.cpp"
