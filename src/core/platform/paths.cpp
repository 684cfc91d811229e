/*
 * Joins and splits paths as plain text, without touching the disk or resolving "..".
 */
#include "core/platform/paths.h"

#include <QCoreApplication>
#include <algorithm>

namespace kav::paths {

QChar separator() {
#ifdef Q_OS_WIN
  return QLatin1Char('\\');
#else
  return QLatin1Char('/');
#endif
}

// A slash counts on every platform, since Qt uses it on Windows too; a backslash counts only
// there, as elsewhere it is a legal character in a name.
static bool isSeparator(QChar c) {
  return c == QLatin1Char('/') || c == separator();
}

QString join(const QString& directory, const QString& name) {
  if (directory.isEmpty()) return name;
  if (name.isEmpty()) return directory;
  const bool dirEnds = isSeparator(directory.back());
  const bool nameStarts = isSeparator(name.front());
  // One of the two separators is dropped: "a/" and "/b" give "a/b".
  if (dirEnds && nameStarts) return directory + name.mid(1);
  if (dirEnds || nameStarts) return directory + name;
  return directory + separator() + name;
}

QString join(const QString& directory, const QString& name, const QString& more) {
  return join(join(directory, name), more);
}

QString executableName(const QString& tool) {
#ifdef Q_OS_WIN
  return tool.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ? tool : tool + QLatin1String(".exe");
#else
  return tool;
#endif
}

QString installationDirectory() {
  // Qt knows the executable's folder only once an application object exists; before that the
  // result is empty.
  return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

}  // namespace kav::paths

namespace kav {

QString lastPathSegment(const QString& path) {
  // With no separator both searches give -1, so the whole text is returned; "a/b/" gives an empty
  // name.
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

}  // namespace kav
