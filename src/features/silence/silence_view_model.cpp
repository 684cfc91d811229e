#include "silence_view_model.h"

namespace kav {

SilenceViewModel::SilenceViewModel(QObject* parent, SilenceController* controller)
    : QObject(parent), m_controller(controller ? controller : ProcessSingleton<SilenceController>::instance()) {
  connect(m_controller, &SilenceController::stateChanged, this, &SilenceViewModel::textsChanged);
}

QString SilenceViewModel::sensitivityText() const { return sensitivityWording(m_controller->state().sensitivity); }

QString SilenceViewModel::sourceLine() const {
  const SilenceState& state = m_controller->state();
  return videoToolSourceLine(state.sourceDurationSeconds, state.sourceWidth, state.sourceHeight);
}

QString SilenceViewModel::estimateLine() const {
  const SilenceState& state = m_controller->state();
  return videoToolEstimateLine(state.outputResolution(), state.estimatedBytes(), state.quality);
}

QString SilenceViewModel::muteSubtitle() const {
  return m_controller->state().hasNewAudio() ? QStringLiteral("Replaced by your new audio")
                                             : QStringLiteral("Export the trimmed video with no sound");
}

QString SilenceViewModel::newAudioTitle() const {
  const SilenceState& state = m_controller->state();
  return state.hasNewAudio() ? QStringLiteral("New audio \u00b7 ") + state.newAudioName.value_or(QString())
                             : QStringLiteral("Add new audio (optional)");
}

QString SilenceViewModel::runButtonText() const {
  return m_running ? QStringLiteral("Removing silence\u2026") : QStringLiteral("Remove silence & export");
}

bool SilenceViewModel::canRun() const { return !m_running && m_controller->state().hasVideo(); }

bool SilenceViewModel::muteSwitchEnabled() const { return !m_running && !m_controller->state().hasNewAudio(); }

void SilenceViewModel::pickVideo() {
  if (m_controller && !m_running) m_controller->pickVideo();
}

void SilenceViewModel::pickNewAudio() {
  if (m_controller && !m_running) m_controller->pickNewAudio();
}

void SilenceViewModel::start() { runAndReport(); }

QCoro::Task<> SilenceViewModel::runAndReport() {
  if (m_running || !m_controller) co_return;
  QPointer<SilenceViewModel> self(this);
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

void SilenceViewModel::queueMessage(const QString& message) {
  if (m_messages.push(message)) emit messageChanged();
}

void SilenceViewModel::messageShown() {
  if (m_messages.isEmpty()) return;
  m_messages.next();
  emit messageChanged();
}

void SilenceViewModel::setRunning(bool running) {
  if (m_running == running) return;
  m_running = running;
  emit runningChanged();
  emit textsChanged();
}

}  // namespace kav
