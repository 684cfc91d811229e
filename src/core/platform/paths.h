#pragma once

#include <QString>

// The one place that knows how this platform spells paths and tool names.
namespace kav::paths {

// '\\' on Windows, '/' elsewhere.
QChar separator();

// Joins with the platform separator, never doubling a separator already present at the joint.
QString join(const QString& directory, const QString& name);
QString join(const QString& directory, const QString& name, const QString& more);

// "ffmpeg" -> "ffmpeg.exe" on Windows, unchanged elsewhere.
QString executableName(const QString& tool);

// The folder holding the running executable.
QString installationDirectory();

}  // namespace kav::paths

namespace kav {
// The file or folder name at the end of a path, whichever separator it uses.
QString lastPathSegment(const QString& path);
}  // namespace kav
