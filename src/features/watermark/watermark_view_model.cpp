/*
 * Turns the watermark controller's state into the texts and slider limits a QML view binds to, and
 * passes the view's commands back to that controller. Nothing is cached here: the getters read the
 * controller's state afresh, and its stateChanged signal goes on as textsChanged so that bindings
 * ask again. An export runs as a coroutine that checks the state, starts the controller's run and
 * reports the outcome as a message.
 */
#include "watermark_view_model.h"


#include <cmath>

namespace kav {

WatermarkViewModel::WatermarkViewModel(QObject* parent, WatermarkController* controller)
    : ToolRunView(parent), m_controller(controller ? controller : ProcessSingleton<WatermarkController>::instance()) {
  connect(m_controller, &WatermarkController::stateChanged, this, &WatermarkViewModel::textsChanged);
  // A view made while an export goes on shows it and can cancel it.
  follow(m_controller.data(), [this] { emit exportingChanged(); });
}

bool WatermarkViewModel::exporting() const { return m_controller && m_controller->isRunning(); }

// Rounds to the nearest whole second, halves away from zero: 4.5 becomes 5 and 4.4 becomes 4.
QString WatermarkViewModel::formatSeconds(double seconds) const {
  return formatWatermarkDuration(static_cast<int>(std::lround(seconds)));
}

QString WatermarkViewModel::baseInfoText() const {
  const WatermarkState& state = m_controller->state();
  if (state.baseWidth < 1) return tr("Reading video\u2026");
  const QSize size = state.outputResolution();
  return tr("Base video \u00b7 %1\u00d7%2 \u00b7 %3")
      .arg(size.width())
      .arg(size.height())
      .arg(formatWatermarkDuration(state.baseDurationSeconds));
}

QString WatermarkViewModel::outputLine() const {
  const WatermarkState& state = m_controller->state();
  const QSize size = state.outputResolution();
  return tr("Output %1 \u00d7 %2 \u00b7 %3 \u00b7 keeps original audio")
      .arg(size.width())
      .arg(size.height())
      .arg(formatWatermarkDuration(state.baseDurationSeconds));
}

double WatermarkViewModel::windowMaximum() const {
  const int seconds = m_controller->state().baseDurationSeconds;
  return seconds > 0 ? seconds : 1.0;
}

// Switches at the same length as windowMaximum: 0 seconds gives a range up to 1 with step 0, 65
// seconds a range up to 65 with step 1.
double WatermarkViewModel::windowStep() const { return m_controller->state().baseDurationSeconds >= 1 ? 1.0 : 0.0; }

QString WatermarkViewModel::windowText(int index) const {
  const WatermarkState& state = m_controller->state();
  // An index outside the current overlays gives an empty text; at() below needs a checked index.
  if (index < 0 || index >= state.overlayCount()) return {};
  const WatermarkOverlay& overlay = state.overlays.at(index);
  return windowTextOf(overlay.start, overlay.end);
}

QString WatermarkViewModel::windowTextOf(double start, double end) const {
  return tr("Shows %1 \u2013 %2").arg(formatSeconds(start), formatSeconds(end));
}

void WatermarkViewModel::pickBaseVideo() {
  if (m_controller) reportingPickFailure(m_controller->pickBaseVideo());
}

void WatermarkViewModel::addOverlays() {
  if (m_controller) reportingPickFailure(m_controller->addOverlays());
}

// Dropping the returned task does not stop it: a QCoro task starts at once and runs on after its
// handle is gone.
void WatermarkViewModel::startExport() { exportAndReport(); }

void WatermarkViewModel::cancelExport() {
  if (m_controller) m_controller->cancel();
}

QCoro::Task<> WatermarkViewModel::exportAndReport() {
  if (!m_controller || exporting()) co_return;
  // The empty-window warning is limited to a state that can be exported. Otherwise the call goes
  // on to exportVideo, and a run without a result is worded by `done` below.
  if (m_controller->state().canExport() && m_controller->state().allWindowsEmpty()) {
    queueMessage(emptyWindowsMessage);
    co_return;
  }
  const auto done = [](const std::optional<ExportResult>& result) {
    return result ? tr("Saved to Library \u00b7 %1\u00d7%2").arg(result->width).arg(result->height)
                  : tr("Add a video and at least one overlay first.");
  };
  auto reporting = reportRun(m_controller->exportVideo(), done, tr("Export failed: "));
  co_await std::move(reporting);
}

}  // namespace kav

#include "moc_watermark_view_model.cpp"
