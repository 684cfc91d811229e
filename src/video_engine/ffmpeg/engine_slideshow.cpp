// exportVideo: one segment per item, a stream-copy join, then the sound (the clips' own, the
// soundtrack, both mixed) or a plain move.
#include "desktop_ffmpeg_video_engine.h"

#include "engine_guard.h"
#include "ffmpeg_arguments.h"
#include "ffmpeg_tool_runner.h"
#include "file_tasks.h"
#include "heif_decoder.h"
#include "silence_analysis.h"
#include "slideshow_plan.h"
#include "tool_output.h"
#include "work_plan.h"
#include "core/platform/paths.h"

#include <QThread>
#include <algorithm>
#include <exception>
#include <memory>
#include <numeric>
#include <vector>

namespace kav {

using namespace engine;

namespace {

QString slideshowSegmentPath(const QString& workFolder, int index) {
  return paths::join(workFolder, QStringLiteral("segment-%1.mp4").arg(index));
}

}  // namespace

QCoro::Task<ExportResult> DesktopFfmpegVideoEngine::exportVideo(QString imagePath, int durationSeconds, int width,
                                                                int height, ResizeMode resizeMode,
                                                                ExportVideoOptions options, EngineOperation* handle) {
  QPointer<EngineOperation> owner(handleOf(handle));
  try {
    co_return co_await exportVideoOnce(imagePath, durationSeconds, width, height, resizeMode, options, owner);
  } catch (const ToolReplaced&) {
    // The first candidate failed its check but another works: the runs so far are void.
  }
  ensureAlive(owner);
  co_return co_await exportVideoOnce(imagePath, durationSeconds, width, height, resizeMode, options, owner);
}

QCoro::Task<ExportResult> DesktopFfmpegVideoEngine::exportVideoOnce(QString imagePath, int durationSeconds, int width,
                                                                    int height, ResizeMode resizeMode,
                                                                    ExportVideoOptions options,
                                                                    EngineOperation* handle) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  // The tool's "-version" check runs beside the first segments instead of before them.
  const Operation operation = co_await beginOperation(handle, QStringLiteral("kavendum-"), true);
  ensureAlive(self);

  const QStringList items = options.mediaPaths.isEmpty() ? QStringList{imagePath} : options.mediaPaths;
  const QList<int> durations = itemDurations(int(items.size()), options.clipDurations, durationSeconds);
  const QString audioPath = options.audioPath.value_or(QString());
  auto work = renderSlideshow(items, durations, options.clipVolumes, width, height, resizeMode, audioPath, operation);
  co_return co_await finishOperation(operation, std::move(work));
}

QCoro::Task<SoundStreamReport> DesktopFfmpegVideoEngine::soundStream(Operation operation, QString path) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  const QStringList arguments = streamReportArguments(path);
  const QString report = co_await m_runner->runAndCapture(operation.handle, arguments);
  ensureAlive(self);
  SoundStreamReport sound = soundStreamOf(report);
  sound.inputSeconds = parseToolDuration(report);
  co_return sound;
}

QCoro::Task<QList<SoundStreamReport>> DesktopFfmpegVideoEngine::audibleClips(Operation operation, QStringList items,
                                                                             QList<double> volumes) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  QList<SoundStreamReport> audible;
  for (int i = 0; i < items.size(); ++i) {
    SoundStreamReport sound;
    if (isVideoPath(items[i]) && clipVolume(volumes, i) > 0.0) {
      sound = co_await soundStream(operation, items[i]);
      ensureAlive(self);
      // A looped clip's picture repeats at its own length, which its sound often exceeds.
      if (sound.present) {
        const std::optional<VideoMetadata> clip = co_await m_probe.videoMetadata(items[i]);
        ensureAlive(self);
        if (clip && clip->pictureSeconds > 0) sound.inputSeconds = clip->pictureSeconds;
      }
    }
    audible << sound;
  }
  co_return audible;
}

QCoro::Task<ExportResult> DesktopFfmpegVideoEngine::renderSlideshow(QStringList items, QList<int> durations,
                                                                    QList<double> volumes, int width, int height,
                                                                    ResizeMode resizeMode, QString audioPath,
                                                                    Operation operation) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  const int count = int(items.size());
  const int totalSeconds = std::accumulate(durations.begin(), durations.end(), 0);
  const QString filter = scaleFilter(resizeMode, width, height);
  const QString workFolder = operation.workFolder;
  // Only clips are looked at, so a slideshow of photos runs exactly as it always did.
  const QList<SoundStreamReport> audible = co_await audibleClips(operation, items, volumes);
  ensureAlive(self);
  const bool clipSound =
      std::any_of(audible.begin(), audible.end(), [](const SoundStreamReport& sound) { return sound.present; });

  auto plan = std::make_shared<SegmentPlan>();
  plan->operation = operation;
  plan->width = width;
  plan->height = height;
  plan->items = items;
  plan->durations = durations;
  plan->filter = filter;
  plan->workFolder = workFolder;
  plan->segments = QStringList(items.size(), QString());
  plan->toolRuns = segmentRuns(items, width, height);
  for (int i = 0; i < count; ++i)
    plan->runs << planRun(operation, durations[i] * (isVideoPath(items[i]) ? work::clipSecond : work::photoSecond));
  const int joinRun = planRun(operation, totalSeconds * (count > 1 ? work::joinSecond : work::copySecond));
  const double finalWork =
      clipSound ? 2 * work::soundSecond : audioPath.isEmpty() ? work::copySecond : work::soundSecond;
  const int finalRun = planRun(operation, totalSeconds * finalWork);
  startMeasuring(operation);

  emitProgress(operation, ExportStage::preparingImage, QStringLiteral("Preparing desktop export"), 0.05);
  // Segment encodes do not depend on each other: a lane per core, each taking the next run until
  // none is left or one has failed. How many actually go at once is the scheduler's to say, by
  // the cores and the memory left beside every other operation's runs.
  const int lanes = std::clamp(m_runner->scheduler().cores(), 1, std::max(1, int(plan->toolRuns.size())));
  plan->lanes = lanes;
  std::vector<QCoro::Task<>> running;
  running.reserve(lanes);
  for (int lane = 0; lane < lanes; ++lane) running.push_back(renderSegments(plan));
  for (QCoro::Task<>& task : running) co_await std::move(task);
  ensureAlive(self);
  if (plan->failure) std::rethrow_exception(plan->failure);
  const QStringList segments = plan->segments;

  const QString timeline = paths::join(workFolder, QStringLiteral("timeline.mp4"));
  co_await joinSegments(operation, segments, timeline, joinRun, totalSeconds);
  ensureAlive(self);

  if (clipSound) {
    // The clips' own sound, each part as long as its item, under the soundtrack when there is one.
    emitProgress(operation, ExportStage::mergingAudio, QStringLiteral("Merging audio"), 0.78);
    QList<TimelineSound> sounds;
    for (int i = 0; i < count; ++i) {
      sounds << TimelineSound{.seconds = durations[i],
                              .clip = audible[i].present ? std::optional<QString>(items[i]) : std::nullopt,
                              .volume = clipVolume(volumes, i),
                              .mono = audible[i].mono,
                              .clipSeconds = audible[i].inputSeconds};
    }
    bool monoSoundtrack = false;
    if (!audioPath.isEmpty()) {
      const SoundStreamReport soundtrack = co_await soundStream(operation, audioPath);
      ensureAlive(self);
      monoSoundtrack = soundtrack.mono;
    }
    const QStringList arguments =
        timelineSoundArguments(timeline, sounds, audioPath, monoSoundtrack, totalSeconds, operation.workOutput);
    co_await m_runner->run(operation.handle, arguments, measure(operation, finalRun, totalSeconds));
  } else if (!audioPath.isEmpty()) {
    emitProgress(operation, ExportStage::mergingAudio, QStringLiteral("Merging audio"), 0.78);
    const QStringList arguments = mergeAudioArguments(timeline, audioPath, totalSeconds, operation.workOutput);
    co_await m_runner->run(operation.handle, arguments, measure(operation, finalRun, totalSeconds));
  } else {
    emitProgress(operation, ExportStage::savingVideo, QStringLiteral("Saving video"), 0.9);
    // The joined timeline is the output as it is; moving it in place needs no second copy.
    moveFileReplacing(timeline, operation.workOutput);
  }
  ensureAlive(self);
  finishRun(operation, finalRun);
  co_await m_runner->confirmTool(operation.handle);
  ensureAlive(self);
  publish(operation);
  emitProgress(operation, ExportStage::done, QStringLiteral("Export complete"), 1.0);
  co_return ExportResult{operation.output, width, height, totalSeconds};
}

QCoro::Task<> DesktopFfmpegVideoEngine::renderSegments(std::shared_ptr<SegmentPlan> plan) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  const int count = int(plan->items.size());
  while (!plan->failure && plan->next < plan->toolRuns.size()) {
    const QList<int> indexes = plan->toolRuns[plan->next++];
    try {
      const QStringList arguments = co_await segmentArguments(plan, indexes);
      ensureAlive(self);
      // Every lane reports into the tracker runs of its own segments, so side-by-side runs add up.
      QList<int> runs;
      QList<double> seconds;
      for (int i : indexes) {
        runs << plan->runs[i];
        seconds << plan->durations[i];
      }
      const RunDemand demand = RunDemand::encoding(plan->width, plan->height, int(indexes.size()), plan->lanes);
      co_await m_runner->run(plan->operation.handle, arguments, measureOutputs(plan->operation, runs, seconds), demand);
      ensureAlive(self);
      for (int i : indexes) {
        finishRun(plan->operation, plan->runs[i]);
        plan->segments[i] = slideshowSegmentPath(plan->workFolder, i);
        // Segments may finish out of order: the count of finished ones keeps the events rising.
        const int finished = ++plan->finished;
        emitProgress(plan->operation, ExportStage::generatingVideo,
                     QStringLiteral("Rendered clip %1 of %2").arg(finished).arg(count),
                     double(finished) / count * 0.58 + 0.12);
      }
    } catch (...) {
      // The first failure decides; the runs still going are stopped rather than awaited.
      if (plan->failure) continue;
      plan->failure = std::current_exception();
      // Only this operation's runs: the others' go on.
      if (plan->operation.handle) plan->operation.handle->stopRuns();
    }
  }
}

QCoro::Task<QStringList> DesktopFfmpegVideoEngine::segmentArguments(std::shared_ptr<SegmentPlan> plan,
                                                                    QList<int> indexes) {
  const int first = indexes.front();
  if (isVideoPath(plan->items[first]))
    co_return clipSegmentArguments(plan->items[first], plan->durations[first], plan->filter, slideshowSegmentPath(plan->workFolder, first));

  QList<PhotoSegment> photos;
  for (int index : indexes) {
    const QString item = plan->items[index];
    const QString png = paths::join(plan->workFolder, QStringLiteral("photo-%1.png").arg(index));
    const QString photo = co_await readablePhoto(item, png);
    photos << PhotoSegment{.photo = photo, .seconds = plan->durations[index], .segment = slideshowSegmentPath(plan->workFolder, index)};
  }
  co_return photoBatchArguments(photos, plan->filter);
}

}  // namespace kav
