/*
 * Turns a raw PCM capture into an AAC file in an MP4 container by running ffmpeg as a child
 * process. The coroutine finds the tool, starts it and waits without blocking, yielding nothing on
 * success or a message on failure. Its processes join one group, through which cancel() stops
 * them.
 */
#include "ffmpeg_audio_encoder.h"

#include "tool_locator.h"
#include "tool_output.h"
#include "core/platform/child_process.h"
#include "core/platform/process_wait.h"

#include <QPointer>
#include <QProcess>
#include <QCoro/QCoroProcess>
#include <memory>

namespace kav {

FfmpegAudioEncoder::FfmpegAudioEncoder() : m_runs(std::make_unique<ProcessGroup>()) {}

FfmpegAudioEncoder::~FfmpegAudioEncoder() = default;

void FfmpegAudioEncoder::cancel() { m_runs->stopAll(); }

QStringList FfmpegAudioEncoder::aacArguments(const PcmCapture& capture, const AacTarget& target) {
  // Options before -i describe the headerless input, those after it the output: 48000 Hz stereo
  // into 24000 Hz mono gives "-ar 48000 -ac 2", then "-ar 24000 -ac 1".
  return {
      QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-y"),
      QStringLiteral("-f"), capture.sampleFormat,
      QStringLiteral("-ar"), QString::number(capture.sampleRate),
      QStringLiteral("-ac"), QString::number(capture.channels),
      QStringLiteral("-i"), capture.path,
      QStringLiteral("-c:a"), QStringLiteral("aac"),
      QStringLiteral("-profile:a"), QStringLiteral("aac_low"),
      QStringLiteral("-b:a"), QString::number(target.bitRate),
      QStringLiteral("-ar"), QString::number(target.sampleRate),
      QStringLiteral("-ac"), QString::number(target.channels),
      QStringLiteral("-f"), QStringLiteral("mp4"),
      target.path,
  };
}

QCoro::Task<std::optional<QString>> FfmpegAudioEncoder::encodeAac(PcmCapture capture, AacTarget target) {
  // The encoder may be destroyed during the lookup; this pointer then turns null, where m_runs
  // would dangle.
  const QPointer<ProcessGroup> group(m_runs.get());
  const std::optional<QString> ffmpeg = co_await engine::ToolLocator::shared().locate(QStringLiteral("ffmpeg"), group.data());
  if (!ffmpeg) co_return QStringLiteral("ffmpeg was not found");
  if (!group) co_return QStringLiteral("Encoding was stopped");

  auto process = std::make_unique<QProcess>();
  bindToParentLife(*process);
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setProgram(*ffmpeg);
  process->setArguments(aacArguments(capture, target));
  // Tracked before the start, so a cancel() during startup finds it in the group.
  group->track(process.get());
  auto awaitable = qCoro(*process);
  if (!co_await awaitable.start(QIODevice::ReadOnly)) co_return process->errorString();
  // A take's encode has no time limit: a long narration takes as long as it takes.
  co_await awaitable.waitForFinished(-1);
  // The exit code means nothing after a crash or kill, so the status is checked first.
  if (process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0) co_return std::nullopt;
  co_return engine::lastToolMessage(engine::decodeToolOutput(process->readAllStandardError()));
}

}  // namespace kav
