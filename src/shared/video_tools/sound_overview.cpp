/*
 * Turns a video's sound into one peak per window and answers questions about silence and bar
 * heights from those peaks alone. readSoundOverview finds ffmpeg and moves readBlocking to a
 * worker thread, where ffmpeg's raw float output is streamed through SoundOverviewBuilder. The
 * builder carries its partial window from one chunk to the next, so finish() must come last to
 * flush it. The cancel flag is shared with the caller and polled while reading.
 */
#include "sound_overview.h"

#include "video_engine/ffmpeg/tool_locator.h"

#include <QCoro/QCoroFuture>
#include <QProcess>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>

namespace kav {

QList<SilentStretch> SoundOverview::silences(double noiseDb, int minSilenceMs) const {
  // Decibels relative to full scale become an amplitude: -20 dB gives 0.1, and a window peaking at
  // exactly 0.1 is not quiet.
  const float limit = float(std::pow(10.0, noiseDb / 20.0));
  // Rounds up to whole windows: 12 ms is 2.4 windows, so 3. The tiny subtraction keeps an exact
  // multiple such as 500 ms at 100 windows when the division lands a hair above it.
  const qsizetype shortest = std::max<qsizetype>(1, qsizetype(std::ceil(minSilenceMs / 1000.0 / windowSeconds - 1e-9)));
  QList<SilentStretch> found;
  qsizetype quietFrom = -1;
  // Goes one step past the last peak; that step counts as loud and closes a stretch still open at
  // the end.
  for (qsizetype i = 0; i <= peaks.size(); ++i) {
    const bool quiet = i < peaks.size() && peaks[i] < limit;
    if (quiet && quietFrom < 0) quietFrom = i;
    if (!quiet && quietFrom >= 0) {
      if (i - quietFrom >= shortest) found << SilentStretch{quietFrom * windowSeconds, i * windowSeconds};
      quietFrom = -1;
    }
  }
  return found;
}

QList<float> SoundOverview::bars(int count) const {
  QList<float> result(std::max(0, count), 0.0f);
  if (peaks.isEmpty() || count <= 0) return result;
  for (qsizetype i = 0; i < peaks.size(); ++i) {
    // With 10 peaks and 4 bars, peaks 0-2 go to bar 0, 3-4 to bar 1, 5-7 to bar 2 and 8-9 to bar
    // 3. With fewer peaks than bars, some bars stay at 0.
    const qsizetype bar = std::min<qsizetype>(count - 1, i * count / peaks.size());
    result[bar] = std::max(result[bar], peaks[i]);
  }
  return result;
}

void SoundOverviewBuilder::add(const float* samples, qsizetype count) {
  for (qsizetype i = 0; i < count; ++i) {
    m_peak = std::max(m_peak, std::abs(samples[i]));
    // Counts single floats, not frames, so a stereo window closes after 480 of them.
    if (++m_inWindow == qsizetype(SoundOverview::windowSamples) * m_channels) {
      m_overview.peaks << std::min(m_peak, 1.0f);
      m_inWindow = 0;
      m_peak = 0.0f;
    }
  }
}

SoundOverview SoundOverviewBuilder::finish() {
  if (m_inWindow > 0) m_overview.peaks << std::min(m_peak, 1.0f);
  m_inWindow = 0;
  m_peak = 0.0f;
  return std::move(m_overview);
}

namespace {

constexpr int channels = 2;

std::optional<SoundOverview> readBlocking(const QString& ffmpeg, const QString& video,
                                          const std::shared_ptr<std::atomic_bool>& cancelled,
                                          const std::function<void(double)>& progress) {
  QProcess process;
  // Both channels at one rate: mono is doubled, so a window's peak is that of every channel.
  process.start(ffmpeg, {"-v", "error", "-nostdin", "-i", video, "-vn", "-ac", QString::number(channels), "-ar",
                         QString::number(SoundOverview::sampleRate), "-f", "f32le", "-"});
  if (!process.waitForStarted()) return std::nullopt;
  SoundOverviewBuilder builder(channels);
  QByteArray pending;
  qint64 samplesRead = 0;
  double reported = 0.0;
  while (!cancelled->load()) {
    // A false return means either a timeout or an ended process, so the state decides. The 100 ms
    // limit also bounds how long a cancel goes unnoticed in this wait.
    if (!process.waitForReadyRead(100) && process.state() == QProcess::NotRunning) break;
    pending += process.readAllStandardOutput();
    // A chunk may end inside a float: of 10 bytes, 8 are used and 2 wait for the next read.
    const qsizetype whole = pending.size() / qsizetype(sizeof(float)) * qsizetype(sizeof(float));
    builder.add(reinterpret_cast<const float*>(pending.constData()), whole / qsizetype(sizeof(float)));
    samplesRead += whole / qsizetype(sizeof(float));
    pending.remove(0, whole);
    const double seconds = double(samplesRead) / channels / SoundOverview::sampleRate;
    if (progress && seconds - reported >= 1.0) progress(reported = seconds);
  }
  if (cancelled->load()) {
    process.kill();
    process.waitForFinished();
    return std::nullopt;
  }
  process.waitForFinished();
  // A clean exit without a single sample still counts as no sound.
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || samplesRead == 0) return std::nullopt;
  return builder.finish();
}

}  // namespace

QCoro::Task<std::optional<SoundOverview>> readSoundOverview(QString video, std::shared_ptr<std::atomic_bool> cancelled,
                                                            std::function<void(double)> progress) {
  const std::optional<QString> ffmpeg = co_await engine::ToolLocator::shared().locate(QStringLiteral("ffmpeg"));
  if (!ffmpeg || cancelled->load()) co_return std::nullopt;
  co_return co_await QtConcurrent::run(readBlocking, *ffmpeg, video, cancelled, progress);
}

}  // namespace kav
