#include "export_controller.h"

#include "video_engine/engine_error.h"
#include "video_engine/file_error.h"

#include <QFile>
#include <algorithm>
#include <QPointer>

namespace kav {

ExportController::ExportController(ExportProjectSource& projects, KavendumVideoEngine& engine, VideoLibrary& library,
                                   ExportReporter& reporter, const Clock& clock, BackgroundJobFeed* jobFeed,
                                   QObject* parent)
    : QObject(parent), m_projects(projects), m_engine(engine), m_library(library), m_reporter(reporter),
      m_clock(clock), m_jobFeed(jobFeed) {
  connect(&m_engine, &KavendumVideoEngine::progress, this, &ExportController::onEngineProgress);
}

// What the styling pass takes of the bar: it composites every frame again.
static constexpr double exportStylingShare = 0.4;

void ExportController::beginPass(double start, double span, bool onlyPass) {
  m_pass = Pass{.start = start, .span = span, .only = onlyPass, .begun = false};
}

void ExportController::onEngineProgress(const ExportProgress& event) {
  if (!m_pass || !m_state.isRunning() || m_cancelRequested) return;
  if (!m_pass->begun) {
    if (event.stage != ExportStage::preparingImage) return;
    m_pass->begun = true;
  }
  if (!event.fraction) return;
  const double share = std::max(m_state.fraction.value_or(0.0), m_pass->start + m_pass->span * *event.fraction);
  if (!m_timeLeft.started()) m_timeLeft.start(m_runClock.elapsed() / 1000.0);
  const std::optional<double> left = m_pass->only ? event.secondsLeft : m_timeLeft.update(share, m_runClock.elapsed() / 1000.0);
  publish(ExportState::runningState(share, left));
}

void ExportController::publish(ExportState next) {
  if (next == m_state) return;
  ExportState previous = std::exchange(m_state, std::move(next));
  emit stateChanged();
  emit stateReplaced(previous, m_state);
  if (m_jobFeed) m_jobFeed->report(BackgroundJob::videoExport, previous.jobStatus(), m_state.jobStatus());
}

QCoro::Task<> ExportController::start(EditorState project) {
  if (project.media.isEmpty()) throw ExportRejected(emptyProjectMessage);
  // One export at a time: the engine has one cancel flag and this controller one state.
  if (m_state.isRunning()) throw ExportRejected(alreadyRunningMessage);
  QPointer<ExportController> self(this);
  m_cancelRequested = false;
  m_pass.reset();
  m_timeLeft.reset();
  m_runClock.start();
  publish(ExportState::runningState());

  std::optional<std::pair<EditorState, ExportResult>> outcome;
  ExportState ended;
  try {
    auto job = runExportJob(std::move(project));
    outcome = co_await std::move(job);
    ended = ExportState::finishedState(outcome->second);
  } catch (const EngineError& error) {
    ended = ExportState::failedState({.kind = ExportFailure::Kind::engine, .message = error.userText()});
  } catch (const FileError& error) {
    ended = ExportState::failedState({.kind = ExportFailure::Kind::file, .message = error.message()});
  } catch (const std::exception& error) {
    ended = ExportState::failedState({.kind = ExportFailure::Kind::other, .message = QString::fromUtf8(error.what())});
  } catch (...) {
    ended = ExportState::failedState({.kind = ExportFailure::Kind::other, .message = std::nullopt});
  }
  if (!self) co_return;
  m_pass.reset();
  // A cancelled export leaves no result and shows no failure. The cancel may have come just
  // after the engine finished: its file is then recorded nowhere and goes too.
  if (m_cancelRequested) {
    if (outcome) QFile::remove(outcome->second.outputPath);
    publish(ExportState::idleState());
    co_return;
  }
  publish(ended);
  if (!outcome) co_return;

  const auto& [prepared, result] = *outcome;
  const QString presetId = prepared.preset.id;
  const int durationSeconds = result.durationSeconds;
  auto adding = m_library.addVideo(FinishedVideo::madeNow(m_clock, result, prepared.preset.label));
  co_await std::move(adding);
  if (!self) co_return;
  // Not awaited: the export is complete locally whatever the backend does.
  m_reporter.reportExport(presetId, durationSeconds);
}

QCoro::Task<std::pair<EditorState, ExportResult>> ExportController::runExportJob(EditorState project) {
  QPointer<ExportController> self(this);
  auto preparing = m_projects.prepareForExport(std::move(project));
  const EditorState prepared = co_await std::move(preparing);
  // A cancel during the preparation found no engine run to stop, and the engine clears the flag
  // when its operation starts: it is honoured here.
  if (!self || m_cancelRequested) throw EngineError::cancelled();
  const QSize size = prepared.outputResolution();
  ExportVideoOptions options{.mediaPaths = prepared.mediaPaths(),
                             .imagePaths = prepared.imagePaths(),
                             .clipDurations = prepared.clipDurations(),
                             .clipVolumes = prepared.clipVolumes(),
                             .audioPath = prepared.audioPath};
  const QString firstPath = prepared.media.first().path();
  const bool withStyling = prepared.effect != ClipEffect::none || prepared.transition != FrameTransition::none;
  beginPass(0.0, withStyling ? 1.0 - exportStylingShare : 1.0, !withStyling);
  auto rendering = m_engine.exportVideo(firstPath, prepared.totalDurationSeconds(), size.width(), size.height(),
                                       prepared.resizeMode, std::move(options));
  const ExportResult slideshow = co_await std::move(rendering);
  if (prepared.effect == ClipEffect::none && prepared.transition == FrameTransition::none)
    co_return std::pair{prepared, slideshow};

  // The slideshow itself is the one layer, so its sound (if any) is carried over.
  const QList<ReelLayerSpec> layers{
      ReelLayerSpec{.path = slideshow.outputPath, .isImage = false, .x = 0.0, .y = 0.0, .scale = 1.0}};
  std::optional<ExportResult> styled;
  try {
    if (!self || m_cancelRequested) throw EngineError::cancelled();
    const QString effect = clipEffectName(prepared.effect);
    const QString transition = frameTransitionName(prepared.transition);
    beginPass(1.0 - exportStylingShare, exportStylingShare, false);
    auto styling = m_engine.exportReel(slideshow.outputPath, slideshow.durationSeconds, effect, transition, layers,
                                       slideshow.width, slideshow.height);
    styled = co_await std::move(styling);
  } catch (...) {
    // The intermediate file is recorded nowhere; do not leave it behind on failure either.
    QFile::remove(slideshow.outputPath);
    throw;
  }
  QFile::remove(slideshow.outputPath);
  co_return std::pair{prepared, *styled};
}

QCoro::Task<> ExportController::cancel() {
  // Only the export under way can be cancelled; a finished one is already being recorded.
  if (!m_state.isRunning()) co_return;
  m_cancelRequested = true;
  try {
    m_engine.cancelExport();
  } catch (...) {
  }
  co_return;
}

bool ExportController::startCurrentProject() {
  const EditorState project = m_projects.currentProject();
  if (project.media.isEmpty()) return false;
  // The screen follows the export already under way instead of starting a second one.
  if (m_state.isRunning()) return true;
  // Runs on by itself; observers follow the state. Only a failure to record the result
  // escapes the export, and the result is already shown as finished by then.
  [](QPointer<ExportController> self, EditorState project) -> QCoro::Task<> {
    try {
      auto running = self->start(std::move(project));
      co_await std::move(running);
    } catch (...) {
    }
  }(this, project);
  return true;
}

}  // namespace kav

#include "moc_export_controller.cpp"
