/*
 * Runs the media command-line tools as child processes and turns what they leave behind into
 * lengths, sizes and still frames. A query builds its argument list, hands it to `runTool`, and
 * gives the returned bytes to one of the static parsers; frame requests check the written file
 * instead. Calls may overlap: they share the process group, through which `cancelAll` stops them,
 * and the time limit. Failure at any step comes back as an empty optional or false.
 */
#include "desktop_media_probe.h"

#include "number_format.h"
#include "tool_locator.h"
#include "core/platform/child_process.h"
#include "core/platform/process_wait.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QCoro/QCoroProcess>
#include <cmath>
#include <limits>
#include <memory>

namespace kav {

namespace {

// Shared by both queries, which append their own options and then the path. The output is JSON
// with nothing else mixed in, so it can be parsed whole.
const QStringList reportArguments{QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-print_format"),
                                  QStringLiteral("json"), QStringLiteral("-show_format")};

// ffprobe writes some numbers as JSON strings ("duration": "12.480000") and others as plain
// numbers (width), so both forms are read. Missing or unreadable values become 0, which callers
// treat as unknown. Text such as "nan" or "inf" does parse, hence the finiteness checks in
// `metadataFromReport`.
double numberOf(const QJsonValue& value) {
  if (value.isDouble()) return value.toDouble();
  if (value.isString()) {
    bool ok = false;
    const double parsed = value.toString().trimmed().toDouble(&ok);
    if (ok) return parsed;
  }
  return 0.0;
}

// The first side data entry with a rotation wins, even when it is 0; the "rotate" tag counts only
// when there is none. The result is in degrees and may be negative.
double rotationOf(const QJsonObject& stream) {
  for (const QJsonValue& entry : stream.value(QStringLiteral("side_data_list")).toArray()) {
    const QJsonObject side = entry.toObject();
    if (side.contains(QStringLiteral("rotation"))) return numberOf(side.value(QStringLiteral("rotation")));
  }
  return numberOf(stream.value(QStringLiteral("tags")).toObject().value(QStringLiteral("rotate")));
}

}  // namespace

std::optional<int> DesktopMediaProbe::durationFromReport(const QByteArray& json) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const QJsonValue format = document.object().value(QStringLiteral("format"));
  if (!format.isObject()) return std::nullopt;
  const QJsonValue duration = format.toObject().value(QStringLiteral("duration"));
  double seconds = 0.0;
  if (duration.isString()) {
    bool ok = false;
    seconds = duration.toString().trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
  } else if (duration.isDouble()) {
    seconds = duration.toDouble();
  } else {
    return std::nullopt;
  }
  // Longer than whole seconds in an int can count (68 years): a broken report, not a length.
  if (!(seconds > 0) || !(seconds < std::numeric_limits<int>::max())) return std::nullopt;
  return engine::roundHalfAway(seconds);
}

std::optional<VideoMetadata> DesktopMediaProbe::metadataFromReport(const QByteArray& json) {
  const QJsonDocument document = QJsonDocument::fromJson(json);
  if (!document.isObject()) return std::nullopt;
  const QJsonObject root = document.object();
  const QJsonArray streams = root.value(QStringLiteral("streams")).toArray();
  bool hasAudio = false;
  // Sound is looked for in a pass of its own, because the loop below returns at the first video
  // stream and an audio stream may follow it.
  for (const QJsonValue& entry : streams)
    if (entry.toObject().value(QStringLiteral("codec_type")).toString() == QStringLiteral("audio")) hasAudio = true;
  for (const QJsonValue& entry : streams) {
    const QJsonObject stream = entry.toObject();
    if (stream.value(QStringLiteral("codec_type")).toString() != QStringLiteral("video")) continue;
    double width = numberOf(stream.value(QStringLiteral("width")));
    double height = numberOf(stream.value(QStringLiteral("height")));
    if (!(width > 0) || !(height > 0)) return std::nullopt;
    // Rounds to the nearest quarter turn. For a 1920x1080 stream, -90 gives -1 and 270 gives 3,
    // both odd, so it becomes 1080x1920; 180 gives 2 and keeps the sides. Testing against 0
    // matters, as -1 % 2 is -1 in C++.
    const long quarterTurns = std::lround(rotationOf(stream) / 90.0);
    if (quarterTurns % 2 != 0) std::swap(width, height);
    double picture = numberOf(stream.value(QStringLiteral("duration")));
    if (!std::isfinite(picture) || picture < 0) picture = 0.0;
    double duration = numberOf(root.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")));
    // Written as a negation so that NaN also falls back to the picture's length. An infinite
    // length passes this test and becomes 0 on the next line.
    if (!(duration > 0)) duration = picture;
    if (!std::isfinite(duration) || duration < 0) duration = 0.0;
    return VideoMetadata{
        .width = width, .height = height, .durationSeconds = duration, .hasAudio = hasAudio, .pictureSeconds = picture};
  }
  return std::nullopt;
}

QStringList DesktopMediaProbe::frameArguments(const QString& videoPath, QSize size, const QString& output, double atSeconds) {
  // Scales until both sides cover the target, then crops the excess: 1920x1080 for 500x500 becomes
  // about 889x500, then loses width. Each `arg` call fills both places of its marker.
  const QString cover = QStringLiteral("scale=%1:%2:force_original_aspect_ratio=increase,crop=%1:%2")
                            .arg(size.width())
                            .arg(size.height());
  QStringList arguments{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")};
  // Before the input: a fast seek to the nearest key frame, then decoding up to the time.
  if (atSeconds > 0) arguments << QStringLiteral("-ss") << QString::number(atSeconds, 'f', 3);
  arguments << QStringLiteral("-i") << videoPath << QStringLiteral("-frames:v") << QStringLiteral("1")
            << QStringLiteral("-vf") << cover << QStringLiteral("-q:v") << QStringLiteral("3") << output;
  return arguments;
}

DesktopMediaProbe::DesktopMediaProbe(std::chrono::milliseconds limit)
    : DesktopMediaProbe(engine::ToolLocator::shared(), limit) {}

DesktopMediaProbe::DesktopMediaProbe(engine::ToolLocator& locator, std::chrono::milliseconds limit)
    : m_locator(locator), m_limit(limit), m_runs(std::make_unique<ProcessGroup>()) {}

// Defined here because the header only declares `ProcessGroup`, and `unique_ptr` needs the
// complete type to delete it.
DesktopMediaProbe::~DesktopMediaProbe() = default;

void DesktopMediaProbe::cancelAll() { m_runs->stopAll(); }

QCoro::Task<std::optional<QByteArray>> DesktopMediaProbe::runTool(QString tool, QStringList arguments) {
  // The probe may be destroyed while the tool is being located. The guarded pointer reveals that,
  // and the copied limit means no member is read after the first await; a later `setLimit` affects
  // only later calls.
  const QPointer<ProcessGroup> group(m_runs.get());
  const std::chrono::milliseconds limit = m_limit;
  const std::optional<QString> program = co_await m_locator.locate(tool, group.data());
  if (!program || !group) co_return std::nullopt;

  auto process = std::make_unique<QProcess>();
  bindToParentLife(*process);
  process->setStandardInputFile(QProcess::nullDevice());
  // Nobody reads the error output, so it is discarded rather than left to fill a pipe.
  process->setStandardErrorFile(QProcess::nullDevice());
  process->setProgram(*program);
  process->setArguments(arguments);
  // Tracked before the start, so that `cancelAll` already has the process in its group while the
  // start is awaited.
  group->track(process.get());
  auto awaitable = qCoro(*process);
  if (!co_await awaitable.start(QIODevice::ReadOnly)) co_return std::nullopt;
  // Read as it comes, so a long report cannot fill the pipe.
  QByteArray output;
  QObject::connect(process.get(), &QProcess::readyReadStandardOutput,
                   [&output, raw = process.get()] { output += raw->readAllStandardOutput(); });
  const bool ended = co_await finishWithin(*process, limit);
  // Picks up whatever arrived after the last read signal.
  output += process->readAllStandardOutput();
  if (!ended || process->exitCode() != 0) co_return std::nullopt;
  co_return output;
}

QCoro::Task<std::optional<int>> DesktopMediaProbe::durationSeconds(QString path) {
  const QStringList arguments = reportArguments + QStringList{path};
  const std::optional<QByteArray> report = co_await runTool(QStringLiteral("ffprobe"), arguments);
  co_return report ? durationFromReport(*report) : std::nullopt;
}

QCoro::Task<std::optional<VideoMetadata>> DesktopMediaProbe::videoMetadata(QString path) {
  const QStringList arguments = reportArguments + QStringList{QStringLiteral("-show_streams"), path};
  const std::optional<QByteArray> report = co_await runTool(QStringLiteral("ffprobe"), arguments);
  co_return report ? metadataFromReport(*report) : std::nullopt;
}

QCoro::Task<bool> DesktopMediaProbe::writeFirstFrame(QString videoPath, QSize size, QString output) {
  co_return co_await writeFrameAt(std::move(videoPath), size, std::move(output), 0);
}

QCoro::Task<bool> DesktopMediaProbe::writeFrameAt(QString videoPath, QSize size, QString output, double atSeconds) {
  const QStringList arguments = frameArguments(videoPath, size, output, atSeconds);
  const std::optional<QByteArray> written = co_await runTool(QStringLiteral("ffmpeg"), arguments);
  // ffmpeg can exit with status 0 without writing a frame, for example when the time lies past the
  // end. A missing file has size 0 here, so it counts as failure too.
  co_return written && QFileInfo(output).size() > 0;
}

}  // namespace kav
