/*
 * Carries out one checked command line as a coroutine and turns its end into an exit code. A probe
 * is answered from the media probe alone; other commands go through dispatch to an engine call,
 * after planCuts when a dry run or a cuts file asks for the kept ranges first. Ranges found that
 * way travel on to the silence and speed render. Results go to stdout, while the progress bar and
 * error texts go to stderr, so a script can read stdout by itself. Failures from the steps arrive
 * in run as EngineError or FileError.
 */
#include "cli_session.h"

#include "ffmpeg_arguments.h"
#include "silence_analysis.h"
#include "slideshow_plan.h"
#include "video_engine/cut_timeline.h"
#include "video_engine/engine_error.h"
#include "video_engine/file_error.h"
#include "video_engine/kavendum_video_engine.h"
#include "video_engine/media_probe.h"
#include "video_engine/progress_text.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSaveFile>
#include <cstdio>

namespace kav::cli {

namespace {

// The flush sends the line out at once, even when the stream is a pipe and would otherwise be held
// in a buffer.
void writeLine(FILE* stream, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  std::fprintf(stream, "%s\n", bytes.constData());
  std::fflush(stream);
}

// Maps the sensitivity linearly to decibels: 0 gives -35, the default 0.5 gives -25 and 1 gives
// -15. An explicit threshold replaces the result altogether.
double noiseDbOf(const CliRequest& request) { return request.thresholdDb.value_or(request.sensitivity * 20 - 35); }

// A minimum silence that was not given leaves the default of RemoveSilenceOptions in place. The
// margins are handed over as optionals, so an absent one stays absent.
RemoveSilenceOptions silenceOptionsOf(const CliRequest& request) {
  RemoveSilenceOptions options;
  if (request.minSilenceMs) options.minSilenceMs = *request.minSilenceMs;
  options.paddingBeforeMs = request.marginBeforeMs;
  options.paddingAfterMs = request.marginAfterMs;
  return options;
}

// Each range becomes a two-number array, so 0 to 2.5 and 4 to 6 give [[0,2.5],[4,6]]. The compact
// form keeps the whole plan on one line for line-based readers.
QString rangesJson(const QList<KeptRange>& ranges, double duration) {
  QJsonArray kept;
  for (const KeptRange& range : ranges) kept.append(QJsonArray{range.start, range.end});
  const QJsonObject plan{{QStringLiteral("durationSeconds"), duration},
                         {QStringLiteral("keptSeconds"), keptSeconds(ranges)},
                         {QStringLiteral("kept"), kept}};
  return QString::fromUtf8(QJsonDocument(plan).toJson(QJsonDocument::Compact));
}

}  // namespace

// Both services are held by reference and have to outlive the session.
CliSession::CliSession(KavendumVideoEngine& engine, MediaProbe& probe, QObject* parent)
    : QObject(parent), m_engine(engine), m_probe(probe) {
  connect(&m_engine, &KavendumVideoEngine::progress, this, &CliSession::drawProgress);
}

// Nothing records which work is under way, so the render, the silence analysis of planCuts and the
// length probe are all told to stop.
void CliSession::cancel() {
  m_engine.cancelExport();
  m_analysisOperation.cancel();
  m_probe.cancelAll();
}

void CliSession::drawProgress(const ExportProgress& event) {
  constexpr int barWidth = 30;
  QString bar, amount;
  if (event.fraction) {
    // int() rounds down: 0.5 fills 15 of the 30 cells, 0.99 fills 29, and the bar is full only at
    // 1.0.
    const int filled = int(*event.fraction * barWidth);
    bar = QString(filled, QLatin1Char('#')) + QString(barWidth - filled, QLatin1Char('-'));
    amount = progressLine(event.fraction, event.secondsLeft).rightJustified(4);
  } else {
    // The length is not known yet (the silence analysis): no share to show.
    bar = QString(barWidth, QLatin1Char('~'));
    amount = QStringLiteral("   ?");
  }
  // The carriage return goes back to the start of the line, so each event draws over the last.
  // Filling all four places in one call keeps a "%1" inside a message as plain text.
  const QString line = QStringLiteral("\r[%1] %2 %3: %4").arg(bar, amount, exportStageName(event.stage), event.message);
  // Padding to 100 characters wipes what a longer earlier line left behind; a line over 100 is not
  // cut.
  const QByteArray bytes = line.leftJustified(100).toLocal8Bit();
  std::fputs(bytes.constData(), stderr);
  std::fflush(stderr);
  m_barShown = true;
}

// Runs the silence analysis, reads length, picture size and sound from its captured text, and
// works out the kept ranges from that same text. The request is taken by value so it stays alive
// while the coroutine is suspended.
QCoro::Task<QList<KeptRange>> CliSession::planCuts(CliRequest request) {
  const QString video = request.inputs.front();
  const RemoveSilenceOptions options = silenceOptionsOf(request);
  m_analysisOperation.begin();
  co_await m_analysis.resolve(&m_analysisOperation);
  const QString analysis = co_await m_analysis.runAndCapture(
      &m_analysisOperation, engine::silenceAnalysisArguments(video, noiseDbOf(request), options.minSilenceMs));
  m_analysisOperation.end();
  const engine::InputReport input = engine::describeInput(analysis);
  // Written as a negated comparison so that a NaN length is refused along with zero and negative
  // ones.
  if (!(input.durationSeconds > 0) || !input.hasVideo)
    throw FileError(QStringLiteral("%1 is not a video that can be read").arg(video));
  const QList<KeptRange> ranges = engine::keptRanges(analysis, input.durationSeconds, options.margins());
  if (!request.cutsPath.isEmpty()) {
    // A picture size that could not be read falls back to 1920 by 1080, so the timeline has a
    // usable frame size.
    const TimelineSource source{.path = video,
                                .width = input.width > 0 ? input.width : 1920,
                                .height = input.height > 0 ? input.height : 1080,
                                .durationSeconds = input.durationSeconds,
                                .hasSound = input.hasSound};
    QSaveFile file(request.cutsPath);
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(timelineFor(request.cutsPath, source, ranges).toUtf8()) < 0 ||
        !file.commit())
      throw FileError(QStringLiteral("Cannot write %1").arg(request.cutsPath));
  }
  if (request.dryRun) {
    writeLine(stdout, rangesJson(ranges, input.durationSeconds));
    writeLine(stdout, cutSummary(ranges, input.durationSeconds));
  }
  co_return ranges;
}

// Whatever is not slideshow, silence, speed or reel ends up in the watermark branch, so a new
// command needs its own branch above it. All branches but reel take the first input, which must
// exist.
QCoro::Task<ExportResult> CliSession::dispatch(CliRequest request, std::optional<QList<KeptRange>> ranges) {
  const QString& command = request.command;
  const int w = request.width, h = request.height;
  if (command == QLatin1String("slideshow")) {
    ExportVideoOptions options;
    options.mediaPaths = request.inputs;
    // mediaPaths holds every input in order; imagePaths holds the same list without the videos.
    for (const QString& item : request.inputs)
      if (!engine::isVideoPath(item)) options.imagePaths << item;
    options.clipDurations = request.durations;
    options.clipVolumes = request.volumes;
    if (!request.audio.isEmpty()) options.audioPath = request.audio;
    const QString first = request.inputs.front();
    co_return co_await m_engine.exportVideo(first, request.totalSeconds, w, h, request.mode, options);
  }
  if (command == QLatin1String("silence") || command == QLatin1String("speed")) {
    const bool speedOnly = command == QLatin1String("speed");
    // The speed tool's call: nothing is ever quiet or long enough to be cut.
    const double noiseDb = speedOnly ? -80.0 : noiseDbOf(request);
    RemoveSilenceOptions options = speedOnly ? RemoveSilenceOptions{3600000, 0} : silenceOptionsOf(request);
    // Filled only when planCuts ran; the engine then receives the very ranges that were written to
    // the timeline.
    options.keptRanges = ranges;
    const std::optional<QString> newAudio =
        request.newAudio.isEmpty() ? std::nullopt : std::optional<QString>(request.newAudio);
    const QString video = request.inputs.front();
    co_return co_await m_engine.removeSilence(video, noiseDb, request.speed, request.mute, newAudio, w, h, options);
  }
  if (command == QLatin1String("reel")) {
    const int seconds = request.durationSeconds.value_or(10);
    co_return co_await m_engine.exportReel(request.audio, seconds, request.effect, request.transition, request.reelLayers, w, h);
  }
  // watermark
  const QString video = request.inputs.front();
  int seconds = request.durationSeconds.value_or(0);
  // The 0 above is a placeholder: without a given duration the length is probed, and an unreadable
  // one stops the command here.
  if (!request.durationSeconds) {
    const std::optional<int> length = co_await m_probe.durationSeconds(video);
    if (!length) throw FileError(QStringLiteral("Cannot read the length of %1").arg(video));
    seconds = *length;
  }
  co_return co_await m_engine.exportWatermark(video, seconds, request.watermarkLayers, w, h);
}

QCoro::Task<int> CliSession::run(CliRequest request) {
  // The session may be destroyed while the coroutine waits; the pointer then turns null and
  // m_barShown is not read.
  QPointer<CliSession> self(this);
  if (request.command == QLatin1String("probe")) {
    const QString file = request.inputs.front();
    const std::optional<int> seconds = co_await m_probe.durationSeconds(file);
    // An unreadable file gives exit code 1 and prints nothing.
    if (!seconds) co_return 1;
    writeLine(stdout, QString::number(*seconds));
    co_return 0;
  }
  int status = 0;
  QString outcome;
  try {
    std::optional<QList<KeptRange>> ranges;
    if (request.dryRun || !request.cutsPath.isEmpty()) {
      ranges = co_await planCuts(request);
      // planCuts has already printed the plan, so nothing is rendered and no outcome line follows.
      if (request.dryRun) co_return 0;
    }
    const ExportResult result = co_await dispatch(request, ranges);
    outcome = result.outputPath;
  } catch (const EngineError& error) {
    // 130 is the shell convention for a program stopped by Ctrl+C: 128 plus signal number 2.
    status = error.code() == EngineError::exportCancelled ? 130 : 1;
    outcome = error.toString();
  } catch (const FileError& error) {
    status = 1;
    outcome = QStringLiteral("FileError: %1").arg(error.message());
  }
  if (self && m_barShown) std::fputs("\n", stderr);
  writeLine(status == 0 ? stdout : stderr, outcome);
  co_return status;
}

}  // namespace kav::cli

#include "moc_cli_session.cpp"
