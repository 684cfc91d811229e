/*
 * Turns a list of images into videos one after another and publishes list, settings and progress
 * as it goes. A run works from a snapshot of the state, while changes of status go by id into the
 * live list, so edits during the run do not disturb the loop. Engine events move the share of the
 * current image, and from it the share of the batch; neither moves backwards within its span.
 * Cancelling only sets a request, which the running loop picks up to stop and mark the images it
 * did not finish. After each wait the loop checks that the controller still exists.
 */
#include "loop_images_controller.h"

#include "core/platform/file_drop.h"
#include "core/platform/clock.h"
#include "core/platform/file_picker.h"
#include "shared/media/editor_format.h"
#include "loop_images_texts.h"
#include "video_engine/engine_error.h"
#include "video_engine/kavendum_video_engine.h"

#include <QPointer>
#include <algorithm>

namespace kav {

LoopImagesController::LoopImagesController(KavendumVideoEngine& engine, VideoLibrary& library,
                                           FilePicker& picker, const Clock& clock, QObject* parent)
    : QObject(parent), m_engine(engine), m_picker(picker), m_clock(clock),
      m_run(library, clock) {
  // Only the batch's own operation: another caller's runs and cancels never show here.
  connect(&m_run, &ToolRun::progress, this, &LoopImagesController::onEngineProgress);
}

void LoopImagesController::onEngineProgress(const ExportProgress& event) {
  // Only the image in hand; queued events of the previous image start before its first step.
  if (!m_state.isRunning || m_progress.itemId.isEmpty()) return;
  // A late event of the previous image could carry a high fraction, and since shares never fall,
  // the new image would stay at that value.
  if (!m_itemBegun) {
    if (event.stage != ExportStage::preparingImage) return;
    m_itemBegun = true;
  }
  if (event.fraction) setItemShare(*event.fraction);
}

void LoopImagesController::setItemShare(double share) {
  LoopBatchProgress next = m_progress;
  // Takes the larger of old and new share, so an engine stage that reports a lower fraction does
  // not pull the bar back.
  next.item = RunProgress{std::max(share, next.item.fraction.value_or(0.0)), std::nullopt};
  // With 4 images, 1 ended and the current one at 0.5, the batch stands at (1 + 0.5) / 4 = 0.375.
  // An empty batch counts as complete, which also avoids dividing by zero.
  const double batch = m_batchCount > 0 ? (m_batchEnded + next.item.value()) / m_batchCount : 1.0;
  const double batchShare = std::max(batch, next.batch.fraction.value_or(0.0));
  // The clock counts milliseconds, and the estimate is fed seconds.
  next.batch = RunProgress{batchShare, m_timeLeft.update(batchShare, m_batchClock.elapsed() / 1000.0)};
  if (next == m_progress) return;
  m_progress = next;
  emit progressChanged();
}

void LoopImagesController::cancel() {
  // This only requests the stop; convertAll() ends the loop and sets the final statuses.
  if (m_state.isRunning) m_run.cancel();
}

// Images already done keep their result; the rest, failed ones included, become not done.
void LoopImagesController::markUnfinishedNotDone() {
  QList<LoopItem> next = m_state.items;
  for (LoopItem& item : next)
    if (item.status != LoopItemStatus::done) item = item.copyWith(LoopItemStatus::notDone);
  publish(m_state.copyWith({.items = next}));
}

void LoopImagesController::publish(LoopImagesState next) {
  // An unchanged state sends no signal, so callers may publish without comparing first.
  if (next == m_state) return;
  m_state = std::move(next);
  emit stateChanged();
}

void LoopImagesController::addPaths(const QStringList& paths) {
  publish(m_state.copyWith({.items = appendLoopItems(m_state.items, paths, m_clock.nowMicroseconds())}));
}

QCoro::Task<> LoopImagesController::pickImages() {
  // The controller can be destroyed while the picker is open, so it is reached through this
  // pointer after the wait.
  QPointer<LoopImagesController> self(this);
  auto picking = pickFilesOrDrop(m_picker, loopImageExtensions(), true);
  QStringList picked = co_await std::move(picking);
  if (!self) co_return;
  // Empty paths are taken out, and a pick that leaves nothing does not touch the list.
  picked.removeAll(QString());
  if (!picked.isEmpty()) self->addPaths(picked);
}

void LoopImagesController::setSize(const QString& id) { publish(m_state.copyWith({.sizeId = id})); }

void LoopImagesController::setDuration(int seconds) {
  publish(m_state.copyWith({.durationSeconds = normalizeDurationSeconds(seconds)}));
}

void LoopImagesController::setResizeMode(ResizeMode mode) { publish(m_state.copyWith({.resizeMode = mode})); }

void LoopImagesController::setExportQuality(ExportQuality quality) {
  publish(m_state.copyWith({.exportQuality = quality}));
}

void LoopImagesController::clear() {
  if (m_state.isRunning) return;
  publish(m_state.copyWith({.items = QList<LoopItem>{}}));
}

void LoopImagesController::remove(const QString& id) {
  QList<LoopItem> next = m_state.items;
  next.removeIf([&id](const LoopItem& item) { return item.id == id; });
  publish(m_state.copyWith({.items = next}));
}

// Works on a copy and publishes it, so an id that is no longer in the list changes nothing and
// sends no signal.
void LoopImagesController::patchItem(const QString& id, const std::function<LoopItem(const LoopItem&)>& change) {
  QList<LoopItem> next = m_state.items;
  for (LoopItem& item : next) {
    if (item.id == id) item = change(item);
  }
  publish(m_state.copyWith({.items = next}));
}

QCoro::Task<> LoopImagesController::convertAll() {
  // begin() is tried last, so no run is started when one is already shown as running or the list
  // is empty.
  if (m_state.isRunning || m_state.items.isEmpty() || !m_run.begin()) co_return;
  const ToolRun::Scope running(m_run);
  publish(m_state.copyWith({.isRunning = true}));
  // Read once: settings changed during the run belong to the next one.
  const LoopImagesState batch = m_state;
  const LoopSize size = batch.size();
  const QSize output = batch.outputSize();
  QPointer<LoopImagesController> self(this);
  KavendumVideoEngine* engine = &m_engine;
  bool stoppedEarly = false;
  // Counts the images the loop below will handle, skipping finished ones by the same test. With 5
  // images of which 2 are done the count is 3, so the batch share can reach 1.
  m_batchCount = int(std::count_if(batch.items.cbegin(), batch.items.cend(),
                                   [](const LoopItem& item) { return item.status != LoopItemStatus::done; }));
  m_batchEnded = 0;
  m_timeLeft.reset();
  m_batchClock.start();
  m_timeLeft.start(0.0);
  m_progress = LoopBatchProgress{.itemId = {}, .item = {}, .batch = RunProgress{0.0, std::nullopt}};
  emit progressChanged();
  for (const LoopItem& item : batch.items) {
    if (item.status == LoopItemStatus::done) continue;
    if (!self) co_return;
    // A cancel between two images: the engine would clear it when the next one starts.
    if (self->m_run.cancelRequested()) {
      stoppedEarly = true;
      break;
    }
    self->patchItem(item.id, [](const LoopItem& current) { return current.copyWith(LoopItemStatus::rendering); });
    // The id, the begun flag and the zero share are set before the export starts, so its first
    // events are measured against this image and not the last one.
    self->m_progress.itemId = item.id;
    self->m_itemBegun = false;
    self->m_progress.item = RunProgress{0.0, std::nullopt};
    emit self->progressChanged();
    std::optional<QString> resultPath;
    bool cancelled = false;
    try {
      auto rendering = engine->exportVideo(item.path, batch.durationSeconds, output.width(), output.height(),
                                           batch.resizeMode, {}, self->m_run.operation());
      const ExportResult rendered = co_await rendering;
      // Keeping the result uses a member of the controller, so its existence is checked before
      // that step and not just after the try block.
      if (!self) co_return;
      auto keeping = self->m_run.keep(rendered, size.label);
      const ExportResult result = co_await keeping;
      // The path is set after keeping has finished, so a failure there leaves it empty and the
      // image is marked as an error.
      resultPath = result.outputPath;
    } catch (const EngineError& error) {
      cancelled = error.code() == EngineError::exportCancelled;
    } catch (...) {
      // Whatever went wrong, the image is marked failed and the batch goes on; the text is not kept.
    }
    if (!self) co_return;
    // A requested cancel also counts when the export failed with another error. An image that was
    // finished and kept despite the request is still marked done, and the check at the top of the
    // loop then stops the batch.
    if (cancelled || (!resultPath && self->m_run.cancelRequested())) {
      stoppedEarly = true;
      break;
    }
    // Filled before the count goes up: with 3 images and none ended this gives (0 + 1) / 3, and
    // the next image starts from (1 + 0) / 3, the same value. The other order would jump to 2 / 3.
    // Failed images count as ended too.
    self->setItemShare(1.0);
    ++self->m_batchEnded;
    if (resultPath) {
      self->patchItem(item.id, [&resultPath](const LoopItem& current) {
        return current.copyWith(LoopItemStatus::done, resultPath);
      });
    } else {
      self->patchItem(item.id, [](const LoopItem& current) { return current.copyWith(LoopItemStatus::error); });
    }
  }
  if (!self) co_return;
  // Whatever stopped the batch, no image is left "Rendering".
  if (stoppedEarly) self->markUnfinishedNotDone();
  // Clearing the progress empties the item id, so events that still arrive are ignored by
  // onEngineProgress().
  self->m_progress = {};
  emit self->progressChanged();
  self->publish(self->m_state.copyWith({.isRunning = false}));
}

}  // namespace kav

#include "moc_loop_images_controller.cpp"
