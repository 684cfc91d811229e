#include "video_tool_view_model.h"

#include "video_engine/engine_error.h"

namespace kav {

VideoToolViewModel::VideoToolViewModel(QObject* parent, VideoToolController* controller, VideoToolViewTexts texts)
    : QObject(parent), m_controller(controller), m_texts(std::move(texts)) {
  connect(m_controller, &VideoToolController::stateChanged, this, &VideoToolViewModel::textsChanged);
  // A view made while a run goes on (the desktop layout rebuilds a tab's view on return) shows
  // that run and can cancel it.
  connect(m_controller, &VideoToolController::runningChanged, this, [this] {
    if (!m_controller->isRunning()) setProgress({});
    emit runningChanged();
    emit textsChanged();
  });
  connect(m_controller, &VideoToolController::runProgress, this, [this](const ExportProgress& event) {
    if (running()) setProgress({event.fraction, event.secondsLeft});
  });
}

bool VideoToolViewModel::running() const { return m_controller && m_controller->isRunning(); }

void VideoToolViewModel::setProgress(const RunProgress& progress) {
  if (progress == m_progress) return;
  m_progress = progress;
  emit progressChanged();
}

void VideoToolViewModel::cancel() {
  if (m_controller) m_controller->cancel();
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

QString VideoToolViewModel::runButtonText() const { return running() ? m_texts.runningButton : m_texts.runButton; }

bool VideoToolViewModel::canRun() const { return !running() && m_controller->selection().hasVideo(); }

bool VideoToolViewModel::muteSwitchEnabled() const {
  return !running() && !m_controller->selection().hasNewAudio();
}

void VideoToolViewModel::pickVideo() {
  if (m_controller && !running()) reportingPickFailure(m_controller->pickVideo());
}

void VideoToolViewModel::pickNewAudio() {
  if (m_controller && !running()) reportingPickFailure(m_controller->pickNewAudio());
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
  if (!m_controller || running()) co_return;
  QPointer<VideoToolViewModel> self(this);
  setProgress({});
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

}  // namespace kav

#include "moc_video_tool_view_model.cpp"
