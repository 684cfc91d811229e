#pragma once

#include <QByteArray>
#include <QString>

namespace kav::engine {

// The tool's error output as text. Bytes that are not UTF-8 (a file name in another encoding,
// say) become replacement characters instead of failing the run.
QString decodeToolOutput(const QByteArray& bytes);

// The last four non-empty, trimmed lines joined by line feeds, or a fixed text when none remain.
QString lastToolMessage(const QString& errorOutput);

}  // namespace kav::engine
