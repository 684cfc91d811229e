#include "speed_view_model.h"

namespace kav {

SpeedViewModel::SpeedViewModel(QObject* parent, SpeedController* controller)
    : QObject(parent), m_controller(controller ? controller : ProcessSingleton<SpeedController>::instance()) {
  connect(m_controller, &SpeedController::stateChanged, this, &SpeedViewModel::textsChanged);
}

QString SpeedViewModel::outputLine() const { return speedOutputLine(m_controller->state()); }

bool SpeedViewModel::showsOutputLine() const { return showsSpeedOutputLine(m_controller->state()); }

QString SpeedViewModel::sourceLine() const {
  const SpeedState& state = m_controller->state();
  return videoToolSourceLine(state.sourceDurationSeconds, state.sourceWidth, state.sourceHeight);
}

QString SpeedViewModel::estimateLine() const {
  const SpeedState& state = m_controller->state();
  return videoToolEstimateLine(state.outputResolution(), state.estimatedBytes(), state.quality);
}

QString SpeedViewModel::muteSubtitle() const {
  return m_controller->state().hasNewAudio() ? QStringLiteral("Replaced by your new audio")
                                             : QStringLiteral("Export the sped video with no sound");
}

QString SpeedViewModel::newAudioTitle() const {
  const SpeedState& state = m_controller->state();
  return state.hasNewAudio() ? QStringLiteral("New audio \u00b7 ") + state.newAudioName.value_or(QString())
                             : QStringLiteral("Add new audio (optional)");
}

QString SpeedViewModel::runButtonText() const {
  return m_running ? QStringLiteral("Exporting\u2026") : QStringLiteral("Speed up & export");
}

bool SpeedViewModel::canRun() const { return !m_running && m_controller->state().hasVideo(); }

bool SpeedViewModel::muteSwitchEnabled() const { return !m_running && !m_controller->state().hasNewAudio(); }

void SpeedViewModel::pickVideo() {
  if (m_controller && !m_running) m_controller->pickVideo();
}

void SpeedViewModel::pickNewAudio() {
  if (m_controller && !m_running) m_controller->pickNewAudio();
}

void SpeedViewModel::start() { runAndReport(); }

QCoro::Task<> SpeedViewModel::runAndReport() {
  if (m_running || !m_controller) co_return;
  QPointer<SpeedViewModel> self(this);
  setRunning(true);
  QString message;
  try {
    auto running = m_controller->run();
    const std::optional<ExportResult> result = co_await running;
    if (!self) co_return;
    message = result ? savedToLibraryMessage(*result) : QStringLiteral("Nothing to export.");
  } catch (const std::exception& error) {
    if (!self) co_return;
    message = QStringLiteral("Failed: ") + failureText(error);
  }
  queueMessage(message);
  setRunning(false);
}

void SpeedViewModel::queueMessage(const QString& message) {
  if (m_messages.push(message)) emit messageChanged();
}

void SpeedViewModel::messageShown() {
  if (m_messages.isEmpty()) return;
  m_messages.next();
  emit messageChanged();
}

void SpeedViewModel::setRunning(bool running) {
  if (m_running == running) return;
  m_running = running;
  emit runningChanged();
  emit textsChanged();
}

}  // namespace kav
