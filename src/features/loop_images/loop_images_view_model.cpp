/*
 * Connects the batch controller to QML in both directions. Getters compute their values from the
 * controller's current state on every read, so apart from the item list nothing is cached here
 * that could go stale. User actions are forwarded to the controller, and their effect comes back
 * through its two signals, which update the list model and are then passed on to the bindings. The
 * controller is held by a guarded pointer: once it is gone, getters return defaults and actions do
 * nothing.
 */
#include "loop_images_view_model.h"

#include "core/platform/media_actions.h"
#include "core/design/seconds_input_rules.h"
#include "core/widgets/view_anchor.h"
#include "loop_images_texts.h"

#include <QVariantMap>

#include <limits>

namespace kav {

LoopImagesViewModel::LoopImagesViewModel(QObject* parent, LoopImagesController* controller)
    : QObject(parent),
      m_controller(controller ? controller : ProcessSingleton<LoopImagesController>::instance()) {
  // The list is filled by hand because a batch may already exist when the view is created, and no
  // signal would announce it. The controller is used unchecked here, so one must exist at
  // construction.
  m_items.setItems(m_controller->state().items);
  connect(m_controller, &LoopImagesController::stateChanged, this, &LoopImagesViewModel::refresh);
  connect(m_controller, &LoopImagesController::progressChanged, this, &LoopImagesViewModel::refreshProgress);
  // Gives the list the share of an image that is already rendering, instead of leaving its card
  // without one until the next progress signal.
  refreshProgress();
}

// The list gets the current image's share, while the progress getters read the batch's; both come
// from the same progress value, so card and bar move together.
void LoopImagesViewModel::refreshProgress() {
  if (!m_controller) return;
  const LoopBatchProgress& progress = m_controller->progress();
  m_items.setItemProgress(progress.itemId, progress.item.fraction);
  emit progressChanged();
}

// Progress of the whole batch, not of the current image. Without a controller it reads as unknown,
// and the getters below give zero or empty text.
bool LoopImagesViewModel::progressKnown() const { return m_controller && m_controller->progress().batch.known(); }
double LoopImagesViewModel::progressValue() const { return m_controller ? m_controller->progress().batch.value() : 0.0; }
QString LoopImagesViewModel::progressPercent() const {
  return m_controller ? m_controller->progress().batch.percent() : QString();
}
QString LoopImagesViewModel::progressTimeLeft() const {
  return m_controller ? m_controller->progress().batch.timeLeft() : QString();
}

void LoopImagesViewModel::cancel() {
  if (m_controller) m_controller->cancel();
}

// The fallback is static because a reference is returned and must outlive the call. It reads as an
// idle batch: no items, not running, 10 seconds.
const LoopImagesState& LoopImagesViewModel::state() const {
  static const LoopImagesState none;
  return m_controller ? m_controller->state() : none;
}

// The rows are updated before the signal, so a handler of stateChanged that looks at the list
// already finds the new items.
void LoopImagesViewModel::refresh() {
  m_items.setItems(state().items);
  emit stateChanged();
}

bool LoopImagesViewModel::running() const { return state().isRunning; }

bool LoopImagesViewModel::hasItems() const { return !state().items.isEmpty(); }

QString LoopImagesViewModel::countTag() const { return loopCountTag(static_cast<int>(state().items.size())); }

// Width and height are left out because the real output size depends on the chosen quality;
// sizeTag() shows that one.
QVariantList LoopImagesViewModel::sizeOptions() const {
  QVariantList options;
  for (const LoopSize& size : loopSizes()) {
    options.append(QVariantMap{{QStringLiteral("id"), size.id},
                               {QStringLiteral("label"), size.label},
                               {QStringLiteral("aspect"), size.aspect}});
  }
  return options;
}

QString LoopImagesViewModel::sizeId() const { return state().sizeId; }

QStringList LoopImagesViewModel::qualityLabels() const {
  QStringList labels;
  for (ExportQuality quality : allExportQualities()) labels.append(exportQualityLabel(quality));
  return labels;
}

// Positions refer to the same list as qualityLabels() and chooseQuality(). A quality missing from
// that list gives -1.
int LoopImagesViewModel::qualityIndex() const {
  return static_cast<int>(allExportQualities().indexOf(state().exportQuality));
}

QString LoopImagesViewModel::sizeTag() const { return loopSizeTag(state().outputSize()); }

QString LoopImagesViewModel::estimateLine() const { return loopEstimateLine(state()); }

int LoopImagesViewModel::durationSeconds() const { return state().durationSeconds; }

QString LoopImagesViewModel::durationText() const { return loopDurationText(state().durationSeconds); }

QVariantList LoopImagesViewModel::durationPresets() const {
  QVariantList presets;
  for (const LoopDurationPreset& preset : loopDurationPresets()) {
    presets.append(QVariantMap{{QStringLiteral("label"), preset.label}, {QStringLiteral("seconds"), preset.seconds}});
  }
  return presets;
}

// Any mode other than fit reads as 1. chooseResizeMode() holds the reverse mapping, so the two
// must change together.
int LoopImagesViewModel::resizeModeIndex() const { return state().resizeMode == ResizeMode::fit ? 0 : 1; }

QString LoopImagesViewModel::addButtonText() const {
  return loopAddButtonText(static_cast<int>(state().items.size()));
}

bool LoopImagesViewModel::canAdd() const { return !state().isRunning; }

bool LoopImagesViewModel::showsClear() const { return hasItems() && !state().isRunning; }

QString LoopImagesViewModel::convertButtonText() const {
  if (state().isRunning) return tr("Converting\u2026");
  return loopConvertLabel(static_cast<int>(state().items.size()));
}

bool LoopImagesViewModel::canConvert() const { return hasItems() && !state().isRunning; }

bool LoopImagesViewModel::showsDoneLine() const { return state().doneCount() > 0; }

QString LoopImagesViewModel::doneLine() const {
  return loopDoneLine(state().doneCount(), static_cast<int>(state().items.size()));
}

// Packed into a map because LoopCardGrid is a plain struct whose fields QML cannot read.
QVariantMap LoopImagesViewModel::cardGrid(double width) const {
  const LoopCardGrid grid = loopCardGrid(width);
  return {{QStringLiteral("columns"), grid.columns},
          {QStringLiteral("cardWidth"), grid.cardWidth},
          {QStringLiteral("cardHeight"), grid.cardHeight}};
}

void LoopImagesViewModel::chooseSize(const QString& id) {
  if (m_controller) m_controller->setSize(id);
}

void LoopImagesViewModel::chooseQuality(int index) {
  // The index comes from QML, where -1 commonly means no selection; at() requires an index within
  // the list.
  if (!m_controller || index < 0 || index >= allExportQualities().size()) return;
  m_controller->setExportQuality(allExportQualities().at(index));
}

void LoopImagesViewModel::chooseResizeMode(int index) {
  if (!m_controller || index < 0 || index > 1) return;
  m_controller->setResizeMode(index == 0 ? ResizeMode::fit : ResizeMode::fill);
}

void LoopImagesViewModel::setDuration(int seconds) {
  if (m_controller) m_controller->setDuration(seconds);
}

void LoopImagesViewModel::typeDuration(const QString& text) {
  // The parsed value can exceed an int, so it is capped before the cast: 3000000000 becomes
  // 2147483647 instead of wrapping to a negative duration.
  if (const std::optional<qint64> seconds = seconds_input::parseDuration(text))
    setDuration(int(qMin<qint64>(*seconds, std::numeric_limits<int>::max())));
}

// Sends a finished duration computed from the current one, so the controller needs no notion of
// steps.
void LoopImagesViewModel::shorter() { setDuration(shorterLoopDuration(state().durationSeconds)); }

void LoopImagesViewModel::longer() { setDuration(longerLoopDuration(state().durationSeconds)); }

void LoopImagesViewModel::pickImages() {
  // The returned task is not awaited: the picking goes on by itself, and the new items arrive
  // through stateChanged. The running check covers only the moment the dialog is requested.
  if (m_controller && !state().isRunning) m_controller->pickImages();
}

void LoopImagesViewModel::clear() {
  if (m_controller) m_controller->clear();
}

void LoopImagesViewModel::remove(const QString& id) {
  if (m_controller && !state().isRunning) m_controller->remove(id);
}

void LoopImagesViewModel::convert() {
  // Starts the batch and returns without waiting for its end; status and progress come back
  // through the controller's signals.
  if (m_controller) m_controller->convertAll();
}

void LoopImagesViewModel::share(QQuickItem* anchor, const QString& path) {
  // An item without a rendered video has no path, so there is nothing to share.
  if (path.isEmpty()) return;
  // Nothing is reported back; the share facility shows what it can.
  [](QRectF from, QString video) -> QCoro::Task<> {
    // The rectangle and path are parameters taken by value, so the coroutine keeps its own copies
    // after share() has returned. Captures would not do: they live in the lambda object, which is
    // gone at the end of the statement. The anchor is turned into a rectangle beforehand, so the
    // item may disappear while sharing goes on.
    auto sharing = MediaActions::instance().shareVideo(from, video);
    co_await std::move(sharing);
  }(shareAnchorOf(anchor), path);
}

}  // namespace kav

#include "moc_loop_images_view_model.cpp"
