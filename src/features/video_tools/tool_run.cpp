/*
 * Lets one export run at a time and turns its finished file into a library record. A caller claims
 * the run with begin, gives the engine its operation, passes the result to keep and frees the run
 * with end. A cancel both stops the operation and leaves a flag for the later steps.
 */
#include "tool_run.h"

#include "core/platform/clock.h"
#include "features/gallery/gallery_controller.h"
#include "video_engine/engine_error.h"

#include <QFile>

namespace kav {

ToolRun::ToolRun(GalleryController& library, const Clock& clock, QObject* parent)
    : QObject(parent), m_library(library), m_clock(clock) {
  connect(&m_operation, &EngineOperation::progress, this, &ToolRun::progress);
}

bool ToolRun::begin() {
  if (m_running) return false;
  m_running = true;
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
  // The flag stays set until the next begin, so a cancel that arrives between engine calls is
  // still seen by throwIfCancelled or keep.
  m_cancelRequested = true;
  m_operation.cancel();
}

void ToolRun::throwIfCancelled() const {
  if (m_cancelRequested) throw EngineError::cancelled();
}

QCoro::Task<ExportResult> ToolRun::keep(ExportResult result, QString preset) {
  // A cancel can come after the output is written; the file is then deleted, so none is left
  // without a record.
  if (m_cancelRequested) {
    QFile::remove(result.outputPath);
    throw EngineError::cancelled();
  }
  const qint64 now = m_clock.nowMicroseconds();
  LocalExportRecord record{.id = QString::number(now),
                           .outputPath = result.outputPath,
                           .thumbnailPath = std::nullopt,
                           .preset = preset,
                           .width = result.width,
                           .height = result.height,
                           .durationSeconds = result.durationSeconds,
                           .createdAtMicroseconds = now};
  auto adding = m_library.addRecord(std::move(record));
  co_await adding;
  co_return result;
}

}  // namespace kav

#include "moc_tool_run.cpp"
