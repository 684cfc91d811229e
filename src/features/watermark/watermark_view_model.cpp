#include "watermark_view_model.h"

#include "video_engine/engine_error.h"

#include <cmath>

namespace kav {

WatermarkViewModel::WatermarkViewModel(QObject* parent, WatermarkController* controller)
    : QObject(parent), m_controller(controller ? controller : ProcessSingleton<WatermarkController>::instance()) {
  connect(m_controller, &WatermarkController::stateChanged, this, &WatermarkViewModel::textsChanged);
  // A view made while an export goes on shows it and can cancel it.
  connect(m_controller, &WatermarkController::runningChanged, this, [this] {
    if (!m_controller->isRunning()) setProgress({});
    emit exportingChanged();
  });
  connect(m_controller, &WatermarkController::runProgress, this, [this](const ExportProgress& event) {
    if (exporting()) setProgress({event.fraction, event.secondsLeft});
  });
}

bool WatermarkViewModel::exporting() const { return m_controller && m_controller->isRunning(); }

QString WatermarkViewModel::formatSeconds(double seconds) const {
  return formatWatermarkDuration(static_cast<int>(std::lround(seconds)));
}

QString WatermarkViewModel::baseInfoText() const {
  const WatermarkState& state = m_controller->state();
  if (state.baseWidth < 1) return QStringLiteral("Reading video\u2026");
  const QSize size = state.outputResolution();
  return QStringLiteral("Base video \u00b7 %1\u00d7%2 \u00b7 %3")
      .arg(size.width())
      .arg(size.height())
      .arg(formatWatermarkDuration(state.baseDurationSeconds));
}

QString WatermarkViewModel::outputLine() const {
  const WatermarkState& state = m_controller->state();
  const QSize size = state.outputResolution();
  return QStringLiteral("Output %1 \u00d7 %2 \u00b7 %3 \u00b7 keeps original audio")
      .arg(size.width())
      .arg(size.height())
      .arg(formatWatermarkDuration(state.baseDurationSeconds));
}

double WatermarkViewModel::windowMaximum() const {
  const int seconds = m_controller->state().baseDurationSeconds;
  return seconds > 0 ? seconds : 1.0;
}

double WatermarkViewModel::windowStep() const { return m_controller->state().baseDurationSeconds >= 1 ? 1.0 : 0.0; }

QString WatermarkViewModel::windowText(int index) const {
  const WatermarkState& state = m_controller->state();
  if (index < 0 || index >= state.overlayCount()) return {};
  const WatermarkOverlay& overlay = state.overlays.at(index);
  return windowTextOf(overlay.start, overlay.end);
}

QString WatermarkViewModel::windowTextOf(double start, double end) const {
  return QStringLiteral("Shows %1 \u2013 %2").arg(formatSeconds(start), formatSeconds(end));
}

void WatermarkViewModel::pickBaseVideo() {
  if (m_controller) reportingPickFailure(m_controller->pickBaseVideo());
}

void WatermarkViewModel::addOverlays() {
  if (m_controller) reportingPickFailure(m_controller->addOverlays());
}

QCoro::Task<> WatermarkViewModel::reportingPickFailure(QCoro::Task<> picking) {
  QPointer<WatermarkViewModel> self(this);
  QString message;
  try {
    co_await std::move(picking);
  } catch (const std::exception& error) {
    message = failureText(error);
  }
  if (self && !message.isEmpty()) self->queueMessage(message);
}

void WatermarkViewModel::startExport() { exportAndReport(); }

void WatermarkViewModel::cancelExport() {
  if (m_controller) m_controller->cancel();
}

void WatermarkViewModel::setProgress(const RunProgress& progress) {
  if (progress == m_progress) return;
  m_progress = progress;
  emit progressChanged();
}

QCoro::Task<> WatermarkViewModel::exportAndReport() {
  if (!m_controller || exporting()) co_return;
  if (m_controller->state().canExport() && m_controller->state().allWindowsEmpty()) {
    queueMessage(emptyWindowsMessage);
    co_return;
  }
  QPointer<WatermarkViewModel> self(this);
  setProgress({});
  QString message;
  try {
    auto exporting = m_controller->exportVideo();
    const std::optional<ExportResult> result = co_await exporting;
    if (!self) co_return;
    message = result ? QStringLiteral("Saved to Library \u00b7 %1\u00d7%2").arg(result->width).arg(result->height)
                     : QStringLiteral("Add a video and at least one overlay first.");
  } catch (const EngineError& error) {
    if (!self) co_return;
    message = error.code() == EngineError::exportCancelled ? cancelledMessage
                                                           : QStringLiteral("Export failed: ") + failureText(error);
  } catch (const std::exception& error) {
    if (!self) co_return;
    message = QStringLiteral("Export failed: ") + failureText(error);
  }
  setProgress({});
  queueMessage(message);
}

void WatermarkViewModel::queueMessage(const QString& message) {
  if (m_messages.push(message)) emit messageChanged();
}

void WatermarkViewModel::messageShown() {
  if (m_messages.isEmpty()) return;
  m_messages.next();
  emit messageChanged();
}

}  // namespace kav

#include "moc_watermark_view_model.cpp"
