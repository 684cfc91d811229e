// removeSilence: analysis, cut into kept ranges, join, then the optional speed and new-sound passes.
#include "desktop_ffmpeg_video_engine.h"

#include "engine_guard.h"
#include "ffmpeg_arguments.h"
#include "ffmpeg_tool_runner.h"
#include "file_tasks.h"
#include "number_format.h"
#include "silence_analysis.h"
#include "tool_output.h"
#include "work_plan.h"
#include "core/platform/paths.h"

#include <QFileInfo>
#include <algorithm>
#include <exception>

namespace kav {

using namespace engine;

QCoro::Task<ExportResult> DesktopFfmpegVideoEngine::removeSilence(QString videoPath, double noiseDb, int speed,
                                                                  bool muteAudio, std::optional<QString> newAudioPath,
                                                                  int width, int height, RemoveSilenceOptions options,
                                                                  EngineOperation* handle) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  const Operation operation = co_await beginOperation(handleOf(handle), QStringLiteral("kavendum-"));
  ensureAlive(self);

  const bool replaceSound = newAudioPath && !newAudioPath->isEmpty() && QFileInfo::exists(*newAudioPath);
  const std::optional<QString> newAudio = replaceSound ? newAudioPath : std::nullopt;
  const bool dropSound = muteAudio || replaceSound;
  auto work = cutSilence(videoPath, noiseDb, speed, dropSound, newAudio, width, height, options, operation);
  co_return co_await finishOperation(operation, std::move(work));
}

QCoro::Task<ExportResult> DesktopFfmpegVideoEngine::cutSilence(QString videoPath, double noiseDb, int speed,
                                                               bool dropSound, std::optional<QString> newAudio,
                                                               int width, int height, RemoveSilenceOptions options,
                                                               Operation operation) {
  QPointer<DesktopFfmpegVideoEngine> self(this);
  const QString workFolder = operation.workFolder;
  const QString output = operation.workOutput;
  emitProgress(operation, ExportStage::preparingImage, QStringLiteral("Analyzing audio"), 0.1);
  const QStringList analysisArguments = silenceAnalysisArguments(videoPath, noiseDb, options.minSilenceMs);
  const QString analysis = co_await m_runner->runAndCapture(operation.handle, analysisArguments);
  ensureAlive(self);
  const InputReport input = describeInput(analysis);
  // Without a length or a picture there is nothing to cut or speed up; copying such a file
  // would hand back something that is not a video and call it done.
  if (!(input.durationSeconds > 0))
    throw EngineError::failed(QStringLiteral("Not a video that can be read: %1\n%2").arg(videoPath, lastToolMessage(analysis)));
  if (!input.hasVideo) throw EngineError::failed(QStringLiteral("Not a video (it has no picture): %1").arg(videoPath));
  // A video without sound can still be sped up; there is just no sound to speed.
  const bool dropSourceSound = dropSound || !input.hasSound;
  const QList<KeptRange> ranges = keptRanges(analysis, input.durationSeconds, options.paddingMs / 1000.0);

  // From here on the work is known: the kept ranges, the join and the optional passes.
  const int count = int(ranges.size());
  double plannedSeconds = 0.0;
  QList<int> segmentRuns;
  for (const KeptRange& range : ranges) {
    segmentRuns << planRun(operation, (range.end - range.start) * work::clipSecond);
    plannedSeconds += range.end - range.start;
  }
  const int joinRun = planRun(operation, count > 1 ? plannedSeconds * work::joinSecond
                                        : std::max(1.0, plannedSeconds) * work::copySecond);
  const double spedSeconds = speed >= 2 ? plannedSeconds / speed : plannedSeconds;
  const int speedRun = speed >= 2 ? planRun(operation, plannedSeconds * work::speedSecond) : -1;
  // The new sound's length is read only later; the cut's length stands in for it until then.
  const int soundRun = newAudio ? planRun(operation, std::max(1.0, spedSeconds) * work::clipSecond) : -1;
  startMeasuring(operation);

  emitProgress(operation, ExportStage::generatingVideo, QStringLiteral("Cutting silence"), 0.35);
  const QString filter = scaleFilter(ResizeMode::fit, width, height);
  QStringList segments;
  double keptSeconds = 0.0;
  for (int i = 0; i < count; ++i) {
    if (operation.handle && operation.handle->cancelRequested()) throw EngineError::cancelledBetweenSegments();
    const QString segment = paths::join(workFolder, QStringLiteral("seg-%1.mp4").arg(i));
    const QStringList arguments =
        silenceSegmentArguments(videoPath, ranges[i].start, ranges[i].end, filter, dropSourceSound, segment);
    co_await m_runner->run(operation.handle, arguments, measure(operation, segmentRuns[i], ranges[i].end - ranges[i].start),
                           RunDemand::encoding(width, height));
    ensureAlive(self);
    finishRun(operation, segmentRuns[i]);
    segments << segment;
    keptSeconds += ranges[i].end - ranges[i].start;
    emitProgress(operation, ExportStage::generatingVideo, QStringLiteral("Segment %1 of %2").arg(i + 1).arg(count),
                 double(i + 1) / count * 0.5 + 0.35);
  }

  const QString cutTarget = newAudio ? paths::join(workFolder, QStringLiteral("cut.mp4")) : output;
  const QString joinTarget = speed >= 2 ? paths::join(workFolder, QStringLiteral("concat.mp4")) : cutTarget;
  if (segments.isEmpty()) {
    co_await copyFileReplacing(videoPath, joinTarget);
    finishRun(operation, joinRun);
  } else {
    co_await joinSegments(operation, segments, joinTarget, joinRun, keptSeconds);
  }
  ensureAlive(self);

  double length = keptSeconds;
  if (speed >= 2) {
    emitProgress(operation, ExportStage::savingVideo, QStringLiteral("Speeding up %1x").arg(speed), 0.9);
    const QStringList arguments = speedArguments(joinTarget, speed, dropSourceSound, cutTarget);
    co_await m_runner->run(operation.handle, arguments, measure(operation, speedRun, keptSeconds / speed),
                           RunDemand::encoding(width, height));
    ensureAlive(self);
    finishRun(operation, speedRun);
    length = keptSeconds / speed;
  }

  if (newAudio) {
    emitProgress(operation, ExportStage::mergingAudio, QStringLiteral("Adding new audio"), 0.92);
    const QString soundPath = *newAudio;
    const QStringList probeArguments = soundDurationArguments(soundPath);
    const QString probe = co_await m_runner->runAndCapture(operation.handle, probeArguments);
    ensureAlive(self);
    const double soundSeconds = measuredDuration(probe);
    const QStringList arguments = newSoundArguments(cutTarget, soundPath, soundSeconds, output);
    co_await m_runner->run(operation.handle, arguments, measure(operation, soundRun, soundSeconds > 0 ? soundSeconds : length),
                           RunDemand::encoding(width, height));
    ensureAlive(self);
    finishRun(operation, soundRun);
    if (soundSeconds > 0) length = soundSeconds;
  }

  publish(operation);
  emitProgress(operation, ExportStage::done, QStringLiteral("Done"), 1.0);
  co_return ExportResult{operation.output, width, height, length < 1.0 ? 1 : roundHalfAway(length)};
}

}  // namespace kav
