// removeSilence: analysis, then one pass that cuts, joins and speeds up, then the optional new sound.
#include "desktop_ffmpeg_video_engine.h"

#include "engine_guard.h"
#include "ffmpeg_arguments.h"
#include "ffmpeg_tool_runner.h"
#include "file_tasks.h"
#include "number_format.h"
#include "silence_analysis.h"
#include "silence_cut_arguments.h"
#include "tool_output.h"
#include "work_plan.h"
#include "core/platform/paths.h"

#include <QFileInfo>
#include <algorithm>
#include <exception>

namespace kav {

using namespace engine;

QCoro::Task<ExportResult> DesktopFfmpegVideoEngine::removeSilence(QString videoPath, double noiseDb, double speed,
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

QCoro::Task<ExportResult> DesktopFfmpegVideoEngine::cutSilence(QString videoPath, double noiseDb, double speed,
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
  const QList<KeptRange> ranges =
      options.keptRanges ? *options.keptRanges : keptRanges(analysis, input.durationSeconds, options.margins());
  const QList<FrameSpan> spans = frameSpans(ranges);

  // From here on the work is known: one cutting pass (or a copy) and the optional new sound.
  const double keptLength = spanSeconds(spans);
  const double cutLength = speed > 1.0 ? keptLength / speed : keptLength;
  const int cutRun = planRun(operation, spans.isEmpty() ? std::max(1.0, input.durationSeconds) * work::copySecond
                                                        : keptLength * work::clipSecond);
  // The new sound's length is read only later; the cut's length stands in for it until then.
  const int soundRun = newAudio ? planRun(operation, std::max(1.0, cutLength) * work::clipSecond) : -1;
  startMeasuring(operation);

  if (operation.handle && operation.handle->cancelRequested()) throw EngineError::cancelledBetweenSegments();
  const QString cutTarget = newAudio ? paths::join(workFolder, QStringLiteral("cut.mp4")) : output;
  double length = cutLength;
  if (spans.isEmpty()) {
    // Nothing is heard anywhere: the input is handed back as it is.
    co_await copyFileReplacing(videoPath, cutTarget);
    ensureAlive(self);
    length = 0.0;
  } else {
    const bool wholeInput = spans.size() == 1 && spans.first().first == 0 &&
                            spans.first().end >= std::llround(input.durationSeconds * cutFrameRate);
    emitProgress(operation, ExportStage::generatingVideo,
                 wholeInput && speed > 1.0 ? QStringLiteral("Speeding up %1x").arg(speed) : QStringLiteral("Cutting silence"),
                 0.35);
    const CutPlan plan{.video = videoPath,
                       .spans = spans,
                       .wholeInput = wholeInput,
                       .speed = speed,
                       .dropSound = dropSourceSound,
                       // A picture already of the asked size needs no scaling and no bars.
                       .fitFilter = input.width == width && input.height == height
                                        ? QStringLiteral("setsar=1")
                                        : scaleFilter(ResizeMode::fit, width, height),
                       .output = cutTarget};
    co_await m_runner->run(operation.handle, cutArguments(plan), measure(operation, cutRun, length),
                           RunDemand::encoding(width, height));
    ensureAlive(self);
  }
  finishRun(operation, cutRun);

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
