#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kav::engine {

// The tool's error output as text. Bytes that are not UTF-8 (a file name in another encoding,
// say) become replacement characters instead of failing the run.
QString decodeToolOutput(const QByteArray& bytes);

// The last four non-empty, trimmed lines joined by line feeds, or a fixed text when none remain.
// The version banner and the progress and summary lines are left out: they never say why.
QString lastToolMessage(const QString& errorOutput);

// True when ffmpeg says it could not finish writing its output. It still exits with 0 when only
// the trailer or the closing of the file fails, which leaves a file that cannot be read.
bool reportsUnfinishedOutput(const QString& errorOutput);

// The message of a failed run: the last lines, led by the line naming a full disk when that is
// the cause and the last lines do not say so (later lines usually only report the consequences).
QString toolFailureMessage(const QString& errorOutput);
// What the tool's report of an input says about its first sound stream.
struct SoundStreamReport {
  bool present = false;
  bool mono = false;
  double inputSeconds = 0.0;  // the input's length (the picture's, where known); 0 when not known
};
SoundStreamReport soundStreamOf(const QString& errorOutput);

// Reads the "key=value" lines that "-progress pipe:1" writes, in whatever pieces the pipe gives
// them, and tells how many seconds of output the tool has written.
class ToolProgressReader {
 public:
  // The latest output time in the bytes so far, when this piece completed a report of one.
  std::optional<double> feed(const QByteArray& bytes);

 private:
  QByteArray m_pending;
};

}  // namespace kav::engine
