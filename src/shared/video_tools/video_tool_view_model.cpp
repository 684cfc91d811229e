#include "video_tool_view_model.h"

#include "video_engine/engine_error.h"

namespace kav {

VideoToolViewModel::VideoToolViewModel(QObject* parent, VideoToolController* controller, VideoToolViewTexts texts)
    : QObject(parent), m_controller(controller), m_texts(std::move(texts)) {
  connect(m_controller, &VideoToolController::stateChanged, this, &VideoToolViewModel::textsChanged);
  connect(m_controller, &VideoToolController::runProgress, this, [this](const ExportProgress& event) {
    if (m_running) setProgress({event.fraction, event.secondsLeft});
  });
}

void VideoToolViewModel::setProgress(const RunProgress& progress) {
  if (progress == m_progress) return;
  m_progress = progress;
  emit progressChanged();
}

void VideoToolViewModel::cancel() {
  if (m_running && m_controller) m_controller->cancel();
}

QString VideoToolViewModel::sourceLine() const {
  const VideoToolSelection& selection = m_controller->selection();
  return videoToolSourceLine(selection.sourceDurationSeconds, selection.sourceWidth, selection.sourceHeight);
}

QString VideoToolViewModel::estimateLine() const {
  const VideoToolSelection& selection = m_controller->selection();
  return videoToolEstimateLine(selection.outputResolution(), m_controller->estimatedBytes(), selection.quality);
}

QString VideoToolViewModel::muteSubtitle() const {
  return m_controller->selection().hasNewAudio() ? QStringLiteral("Replaced by your new audio") : m_texts.mutedSubtitle;
}

QString VideoToolViewModel::newAudioTitle() const {
  const VideoToolSelection& selection = m_controller->selection();
  return selection.hasNewAudio() ? QStringLiteral("New audio \u00b7 ") + selection.newAudioNameText()
                                 : QStringLiteral("Add new audio (optional)");
}

QString VideoToolViewModel::runButtonText() const { return m_running ? m_texts.runningButton : m_texts.runButton; }

bool VideoToolViewModel::canRun() const { return !m_running && m_controller->selection().hasVideo(); }

bool VideoToolViewModel::muteSwitchEnabled() const {
  return !m_running && !m_controller->selection().hasNewAudio();
}

void VideoToolViewModel::pickVideo() {
  if (m_controller && !m_running) reportingPickFailure(m_controller->pickVideo());
}

void VideoToolViewModel::pickNewAudio() {
  if (m_controller && !m_running) reportingPickFailure(m_controller->pickNewAudio());
}

QCoro::Task<> VideoToolViewModel::reportingPickFailure(QCoro::Task<> picking) {
  QPointer<VideoToolViewModel> self(this);
  QString message;
  try {
    co_await std::move(picking);
  } catch (const std::exception& error) {
    message = failureText(error);
  }
  if (self && !message.isEmpty()) self->queueMessage(message);
}

void VideoToolViewModel::start() { runAndReport(); }

QCoro::Task<> VideoToolViewModel::runAndReport() {
  if (m_running || !m_controller) co_return;
  QPointer<VideoToolViewModel> self(this);
  setProgress({});
  setRunning(true);
  QString message;
  try {
    auto running = m_controller->run();
    const std::optional<ExportResult> result = co_await running;
    if (!self) co_return;
    message = result ? savedToLibraryMessage(*result) : QStringLiteral("Nothing to export.");
  } catch (const EngineError& error) {
    if (!self) co_return;
    message = error.code() == EngineError::exportCancelled ? cancelledMessage
                                                           : QStringLiteral("Failed: ") + failureText(error);
  } catch (const std::exception& error) {
    if (!self) co_return;
    message = QStringLiteral("Failed: ") + failureText(error);
  }
  queueMessage(message);
  setRunning(false);
  setProgress({});
}

void VideoToolViewModel::queueMessage(const QString& message) {
  if (m_messages.push(message)) emit messageChanged();
}

void VideoToolViewModel::messageShown() {
  if (m_messages.isEmpty()) return;
  m_messages.next();
  emit messageChanged();
}

void VideoToolViewModel::setRunning(bool running) {
  if (m_running == running) return;
  m_running = running;
  emit runningChanged();
  emit textsChanged();
}

}  // namespace kav

#include "moc_video_tool_view_model.cpp"
