/*
 * Takes one narration take from idle through recording and paused to recorded, or to
 * permissionDenied. The recording and take buttons return silently when the phase does not allow
 * them; start, stop and hand-over then continue in the coroutines runStart, runStop and runUse,
 * which check after their awaits that the view model still exists. State changes go through
 * publish(), which signals the screen. While recording, the ticker brings in the stopwatch's time
 * and the level connection feeds the meter. The take's file is deleted with the view model unless
 * it is marked used.
 */
#include "voice_narration_view_model.h"

#include "narration_text.h"

#include "core/platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace kav {

VoiceNarrationViewModel::VoiceNarrationViewModel(QObject* parent)
    : VoiceNarrationViewModel(NarrationServices::current(), parent) {}

// The recorder, player and stopwatch are made from m_services, not from the moved-from parameter,
// so m_services must stay declared before them. It also keeps the clock alive that the stopwatch
// points to. The two factories and stopwatchClock must be set.
VoiceNarrationViewModel::VoiceNarrationViewModel(NarrationServices services, QObject* parent)
    : QObject(parent),
      m_services(std::move(services)),
      m_recorder(m_services.makeRecorder()),
      m_player(m_services.makePlayer()),
      m_stopwatch(*m_services.stopwatchClock) {
  m_ticker.setInterval(kTickerIntervalMs);
  connect(&m_ticker, &QTimer::timeout, this, &VoiceNarrationViewModel::refreshElapsed);
  connect(m_player.get(), &AudioPlayer::finished, this, [this] { publish({.playing = false}); });
}

VoiceNarrationViewModel::~VoiceNarrationViewModel() {
  m_ticker.stop();
  // The signals are cut first, so that stopping the player or releasing the recorder cannot call
  // back into an object that is being destroyed.
  disconnect(m_levelConnection);
  m_player->disconnect(this);
  m_player->stop();
  // Releasing the recorder ends any take in progress and drops what it captured.
  m_recorder.reset();
  m_player.reset();
  // The file is deleted after the recorder and player are gone, so neither still holds it. A used
  // take stays on disk, including one whose hand-over is still awaited.
  if (!m_state.used) deleteTakeFile();
}

QString VoiceNarrationViewModel::startFailedMessage() { return tr("Recording could not start. Please try again."); }

QString VoiceNarrationViewModel::saveFailedMessage() { return tr("Recording could not be saved. Please try again."); }

QString VoiceNarrationViewModel::handOverFailedMessage() {
  return tr("Your narration could not be added. Please try again.");
}

// Applies the patch to a copy and signals only a real difference, so a ticker reading equal to the
// last one causes no screen update.
void VoiceNarrationViewModel::publish(const VoiceNarrationState::Patch& patch) {
  VoiceNarrationState next = m_state.copyWith(patch);
  if (next == m_state) return;
  m_state = std::move(next);
  emit stateChanged();
}

void VoiceNarrationViewModel::refreshElapsed() {
  publish({.elapsedMilliseconds = m_stopwatch.elapsedMilliseconds()});
}

void VoiceNarrationViewModel::startMeter() {
  // Dropping the old connection first keeps a second call from delivering each level twice.
  disconnect(m_levelConnection);
  m_recorder->setLevelIntervalMs(kLevelIntervalMs);
  m_levelConnection = connect(m_recorder.get(), &AudioRecorder::levelMeasured, this, &VoiceNarrationViewModel::onLevel);
}

void VoiceNarrationViewModel::stopMeter(bool reset) {
  disconnect(m_levelConnection);
  m_levelConnection = {};
  // Pausing passes false and leaves the last level on screen; stopping and cancelling let the
  // meter fall back to rest.
  if (reset) publish({.meter = NarrationMeter::resting()});
}

void VoiceNarrationViewModel::onLevel(double dbfs) {
  publish({.meter = m_state.meter.withDbfs(dbfs)});
}

void VoiceNarrationViewModel::startRecording() {
  if (m_state.starting || m_busy || m_state.phase != NarrationPhase::idle) return;
  runStart();
}

QCoro::Task<void> VoiceNarrationViewModel::runStart() {
  // The screen can close during either await, which destroys this object; no member may be touched
  // after an await until self has been checked.
  QPointer<VoiceNarrationViewModel> self(this);
  publish({.starting = true});

  bool granted = false;
  try {
    granted = co_await m_recorder->requestPermission();
  } catch (const std::exception&) {
    // A permission request that throws counts as a refusal.
    granted = false;
  }
  if (!self) co_return;
  if (!granted) {
    publish({.phase = NarrationPhase::permissionDenied, .starting = false});
    co_return;
  }

  // The name is taken after permission is granted, so time spent in the permission dialog does not
  // count towards the take's start.
  const QString path = paths::join(m_services.directories->temporary(),
                                   narrationFileName(m_services.clock->nowMilliseconds()));
  bool started = false;
  try {
    const AudioRecordingConfig config;
    co_await m_recorder->start(config, path);
    started = true;
  } catch (const std::exception&) {
    started = false;
  }
  if (!self) co_return;
  if (!started) {
    // The phase is still idle here, so clearing starting lets the user press record again.
    publish({.starting = false});
    emit snackRequested(startFailedMessage());
    co_return;
  }

  // A new take counts from zero. resumeRecording() starts the stopwatch without this reset, so 4 s
  // recorded, a 10 s pause and 3 s more give 7000 ms.
  m_stopwatch.reset();
  m_stopwatch.start();
  m_ticker.start();
  startMeter();
  publish({.phase = NarrationPhase::recording, .elapsedMilliseconds = 0, .filePath = path, .starting = false});
}

void VoiceNarrationViewModel::pauseRecording() {
  if (m_busy || m_state.phase != NarrationPhase::recording) return;
  m_recorder->pause();
  m_stopwatch.stop();
  m_ticker.stop();
  stopMeter(false);
  publish({.phase = NarrationPhase::paused});
}

void VoiceNarrationViewModel::resumeRecording() {
  if (m_busy || m_state.phase != NarrationPhase::paused) return;
  m_recorder->resume();
  m_stopwatch.start();
  m_ticker.start();
  startMeter();
  publish({.phase = NarrationPhase::recording});
}

void VoiceNarrationViewModel::stopRecording() {
  if (m_busy) return;
  if (m_state.phase != NarrationPhase::recording && m_state.phase != NarrationPhase::paused) return;
  runStop();
}

QCoro::Task<void> VoiceNarrationViewModel::runStop() {
  QPointer<VoiceNarrationViewModel> self(this);
  // Blocks pause, cancel and a second stop while the recorder finishes the file.
  m_busy = true;
  m_ticker.stop();
  stopMeter(true);
  m_stopwatch.stop();
  // Read before the await, so the time the recorder needs to finish is not counted as narration.
  const qint64 recorded = m_stopwatch.elapsedMilliseconds();

  std::optional<QString> written;
  bool saved = false;
  try {
    written = co_await m_recorder->stop();
    saved = true;
  } catch (const std::exception&) {
    saved = false;
  }
  if (!self) co_return;
  m_busy = false;
  // A recorder that reports no path is taken to have written to the one given at start; the file
  // must exist either way.
  const std::optional<QString> finalPath = written ? written : m_state.filePath;
  if (saved && (!finalPath || !QFileInfo::exists(*finalPath))) saved = false;  // nothing was captured
  if (!saved) {
    // Showing a finished take that has no file would let a broken narration reach the project.
    discardTake();
    publish({.phase = NarrationPhase::idle, .elapsedMilliseconds = 0, .recordedMilliseconds = 0});
    emit snackRequested(saveFailedMessage());
    co_return;
  }
  VoiceNarrationState::Patch patch{.phase = NarrationPhase::recorded, .recordedMilliseconds = recorded};
  // Left out of the patch when the recorder named no path, so the path from the start stays.
  if (written) patch.filePath = written;
  publish(patch);
}

void VoiceNarrationViewModel::cancelRecording() {
  if (m_busy) return;
  if (m_state.phase != NarrationPhase::recording && m_state.phase != NarrationPhase::paused) return;
  m_ticker.stop();
  stopMeter(true);
  m_stopwatch.stop();
  try {
    m_recorder->cancel();
  } catch (const std::exception&) {
    // The take is being thrown away; a recorder that fails to let go of it changes nothing.
  }
  discardTake();
  publish({.phase = NarrationPhase::idle, .elapsedMilliseconds = 0});
}

void VoiceNarrationViewModel::togglePlayback() {
  // Works on a finished take; the player's finished signal sets playing back to false when the
  // take ends by itself.
  if (m_state.phase != NarrationPhase::recorded || !m_state.filePath) return;
  if (m_state.playing) {
    m_player->pause();
    publish({.playing = false});
    return;
  }
  m_player->play(*m_state.filePath);
  publish({.playing = true});
}

void VoiceNarrationViewModel::reRecord() {
  if (m_busy || m_state.phase != NarrationPhase::recorded) return;
  // Playback ends before the file under it is deleted.
  m_player->stop();
  discardTake();
  publish({.phase = NarrationPhase::idle, .elapsedMilliseconds = 0, .recordedMilliseconds = 0, .playing = false});
}

void VoiceNarrationViewModel::removeAudio() {
  if (m_busy || m_state.phase != NarrationPhase::recorded) return;
  reRecord();
  emit closeRequested();
}

void VoiceNarrationViewModel::useRecording() {
  if (m_busy || m_state.phase != NarrationPhase::recorded || !m_state.filePath) return;
  runUse();
}

QCoro::Task<void> VoiceNarrationViewModel::runUse() {
  QPointer<VoiceNarrationViewModel> self(this);
  m_busy = true;
  m_player->stop();
  // Marked used before the await: if the screen closes meanwhile, the destructor must not delete
  // the file the project is taking over.
  publish({.playing = false, .used = true});
  const QString path = *m_state.filePath;
  bool handedOver = false;
  try {
    // With no sink set, handedOver stays false and the user gets the same message as after a
    // failure.
    if (m_services.setNarration) {
      co_await m_services.setNarration(path);
      handedOver = true;
    }
  } catch (const std::exception&) {
    handedOver = false;
  }
  if (!self) co_return;
  m_busy = false;
  if (!handedOver) {
    // The project did not take it: keep the take on screen so the user can try again.
    publish({.used = false});
    emit snackRequested(handOverFailedMessage());
    co_return;
  }
  emit closeRequested();
}

void VoiceNarrationViewModel::openSettings() {
  if (m_services.settingsOpener) m_services.settingsOpener->openAppSettings();
}

void VoiceNarrationViewModel::deleteTakeFile() const {
  if (!m_state.filePath) return;
  const QString path = *m_state.filePath;
  if (QFileInfo::exists(path)) QFile::remove(path);  // a failure to delete is of no consequence
}

void VoiceNarrationViewModel::discardTake() {
  deleteTakeFile();
  // The outer optional says that the patch changes the path, the inner empty one that the new
  // value is no path. A plain nullopt would mean leaving the path alone. The file is deleted first
  // because deleteTakeFile() reads the path from the state.
  publish({.filePath = std::optional<std::optional<QString>>(std::in_place, std::nullopt)});
}

}  // namespace kav

#include "moc_voice_narration_view_model.cpp"
