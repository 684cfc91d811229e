#pragma once

#include <QByteArray>
#include <QString>

namespace kav::engine {

// The tool's error output as text. Bytes that are not UTF-8 (a file name in another encoding,
// say) become replacement characters instead of failing the run.
QString decodeToolOutput(const QByteArray& bytes);

// The last four non-empty, trimmed lines joined by line feeds, or a fixed text when none remain.
QString lastToolMessage(const QString& errorOutput);

// True when ffmpeg says it could not finish writing its output. It still exits with 0 when only
// the trailer or the closing of the file fails, which leaves a file that cannot be read.
bool reportsUnfinishedOutput(const QString& errorOutput);

// The message of a failed run: the last lines, led by the line naming a full disk when that is
// the cause and the last lines do not say so (later lines usually only report the consequences).
QString toolFailureMessage(const QString& errorOutput);

}  // namespace kav::engine
