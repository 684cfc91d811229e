/*
 * Runs ffprobe as a child process and turns its JSON report into a video's size, duration and
 * audio flag. read() finds the tool, starts it, gathers its output under a time limit and hands
 * the whole text to fromReport(). A failure at any of these steps becomes an empty result. Running
 * processes are registered in m_runs, through which cancelAll() stops them.
 */
#include "ffprobe_video_metadata.h"

#include "child_process.h"
#include "paths.h"
#include "process_wait.h"

#include <QCoro/QCoroProcess>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cmath>
#include <memory>

namespace kav {

namespace {

// The installation folder comes first, so a copy shipped beside the executable wins over one on
// the search path.
std::optional<QString> findProbeTool() {
  const QString name = paths::executableName(QStringLiteral("ffprobe"));
  QStringList folders{paths::installationDirectory()};
  folders += paths::searchPath();
  for (const QString& folder : folders) {
    const QString candidate = paths::join(folder, name);
    if (QFileInfo(candidate).isExecutable()) return candidate;
  }
  return std::nullopt;
}

// ffprobe writes widths as JSON numbers but durations as strings such as "12.5", so both forms are
// read. Anything else gives 0, which callers take as absent or as no rotation.
double numberOf(const QJsonValue& value) {
  if (value.isDouble()) return value.toDouble();
  if (value.isString()) {
    bool ok = false;
    const double parsed = value.toString().trimmed().toDouble(&ok);
    if (ok) return parsed;
  }
  return 0.0;
}

// A rotation in the side data wins over the "rotate" tag; with neither, the result is 0.
double rotationOf(const QJsonObject& stream) {
  for (const QJsonValue& entry : stream.value(QStringLiteral("side_data_list")).toArray()) {
    const QJsonObject side = entry.toObject();
    if (side.contains(QStringLiteral("rotation"))) return numberOf(side.value(QStringLiteral("rotation")));
  }
  return numberOf(stream.value(QStringLiteral("tags")).toObject().value(QStringLiteral("rotate")));
}

}  // namespace

std::optional<VideoMetadata> FfprobeVideoMetadataReader::fromReport(const QByteArray& json) {
  const QJsonDocument document = QJsonDocument::fromJson(json);
  if (!document.isObject()) return std::nullopt;
  const QJsonObject root = document.object();
  const QJsonArray streams = root.value(QStringLiteral("streams")).toArray();
  // The audio stream may come after the video stream, so the whole list is searched before the
  // loop below returns.
  bool hasAudio = false;
  for (const QJsonValue& entry : streams)
    if (entry.toObject().value(QStringLiteral("codec_type")).toString() == QStringLiteral("audio")) hasAudio = true;
  for (const QJsonValue& entry : streams) {
    const QJsonObject stream = entry.toObject();
    if (stream.value(QStringLiteral("codec_type")).toString() != QStringLiteral("video")) continue;
    double width = numberOf(stream.value(QStringLiteral("width")));
    double height = numberOf(stream.value(QStringLiteral("height")));
    // Written as negations so that NaN is refused too. The first video stream decides: if its size
    // is unusable, later ones are not tried.
    if (!(width > 0) || !(height > 0)) return std::nullopt;
    // A rotation of -90 gives -1, which is odd, so 1920x1080 becomes 1080x1920; 180 gives 2 and
    // keeps the sides. Comparing with 0 matters because -1 % 2 is -1 in C++.
    const long quarterTurns = std::lround(rotationOf(stream) / 90.0);
    if (quarterTurns % 2 != 0) std::swap(width, height);
    double duration = numberOf(root.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")));
    // The container's duration is preferred and the stream's is the fallback; an unknown length
    // ends up as 0.
    if (!(duration > 0)) duration = numberOf(stream.value(QStringLiteral("duration")));
    if (!std::isfinite(duration) || duration < 0) duration = 0.0;
    return VideoMetadata{.width = width, .height = height, .durationSeconds = duration, .hasAudio = hasAudio};
  }
  return std::nullopt;
}

FfprobeVideoMetadataReader::FfprobeVideoMetadataReader(std::chrono::milliseconds limit)
    : m_limit(limit), m_runs(std::make_unique<ProcessGroup>()) {}

// Defined here, where ProcessGroup is a complete type, as the unique_ptr needs to delete it.
FfprobeVideoMetadataReader::~FfprobeVideoMetadataReader() = default;

void FfprobeVideoMetadataReader::cancelAll() { m_runs->stopAll(); }

QCoro::Task<std::optional<VideoMetadata>> FfprobeVideoMetadataReader::read(QString path) {
  const std::optional<QString> tool = findProbeTool();
  if (!tool) co_return std::nullopt;
  // Copied before the first suspension, so the code after it reads no member.
  const std::chrono::milliseconds limit = m_limit;
  auto process = std::make_unique<QProcess>();
  bindToParentLife(*process);
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  process->setProgram(*tool);
  const QStringList arguments{QStringLiteral("-v"),           QStringLiteral("quiet"),
                              QStringLiteral("-print_format"), QStringLiteral("json"),
                              QStringLiteral("-show_format"),  QStringLiteral("-show_streams"),
                              path};
  process->setArguments(arguments);
  // Registered before the start is awaited, so a cancelAll() during start-up already has this
  // process in its group.
  m_runs->track(process.get());
  auto awaitable = qCoro(*process);
  if (!co_await awaitable.start(QIODevice::ReadOnly)) co_return std::nullopt;
  // Read as it comes so a long report cannot fill the pipe.
  QByteArray report;
  QObject::connect(process.get(), &QProcess::readyReadStandardOutput,
                   [&report, raw = process.get()] { report += raw->readAllStandardOutput(); });
  const bool ended = co_await finishWithin(*process, limit);
  // Collects what is still buffered after the last signal.
  report += process->readAllStandardOutput();
  if (!ended || process->exitCode() != 0) co_return std::nullopt;
  co_return fromReport(report);
}

}  // namespace kav
