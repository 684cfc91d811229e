/*
 * Turns the controller's selection and run state into the texts and flags a tool's view binds to,
 * and passes the view's actions back to the controller. The texts are built on each read and not
 * cached; a change signal only tells the view to read again. Picks and starts are ignored while a
 * run goes on.
 */
#include "video_tool_view_model.h"


namespace kav {

VideoToolViewModel::VideoToolViewModel(QObject* parent, VideoToolController* controller, VideoToolViewTexts texts)
    : ToolRunView(parent), m_controller(controller), m_texts(std::move(texts)) {
  connect(m_controller, &VideoToolController::stateChanged, this, &VideoToolViewModel::textsChanged);
  // A view made while a run goes on (the desktop layout rebuilds a tab's view on return) shows
  // that run and can cancel it.
  follow(controller, [this] {
    // Button text, canRun and the mute switch depend on running() but notify through textsChanged,
    // so both signals are raised together.
    emit runningChanged();
    emit textsChanged();
  });
}

bool VideoToolViewModel::running() const { return m_controller && m_controller->isRunning(); }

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
  return m_controller->selection().hasNewAudio() ? tr("Replaced by your new audio") : m_texts.mutedSubtitle;
}

QString VideoToolViewModel::newAudioTitle() const {
  const VideoToolSelection& selection = m_controller->selection();
  return selection.hasNewAudio() ? tr("New audio \u00b7 ") + selection.newAudioNameText()
                                 : tr("Add new audio (optional)");
}

QString VideoToolViewModel::runButtonText() const { return running() ? m_texts.runningButton : m_texts.runButton; }

bool VideoToolViewModel::canRun() const { return !running() && m_controller->selection().hasVideo(); }

// New audio already replaces the source's sound, which leaves the switch nothing to decide.
bool VideoToolViewModel::muteSwitchEnabled() const {
  return !running() && !m_controller->selection().hasNewAudio();
}

void VideoToolViewModel::pickVideo() {
  if (m_controller && !running()) reportingPickFailure(m_controller->pickVideo());
}

void VideoToolViewModel::pickNewAudio() {
  if (m_controller && !running()) reportingPickFailure(m_controller->pickNewAudio());
}

// The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
// handle.
void VideoToolViewModel::start() { runAndReport(); }

QCoro::Task<> VideoToolViewModel::runAndReport() {
  if (!m_controller || running()) co_return;
  // An empty result means there was nothing to do and gets its own message; it is not a failure.
  const auto done = [](const std::optional<ExportResult>& result) {
    return result ? savedToLibraryMessage(*result) : tr("Nothing to export.");
  };
  auto reporting = reportRun(m_controller->run(), done, tr("Failed: "));
  co_await std::move(reporting);
}

}  // namespace kav

#include "moc_video_tool_view_model.cpp"
