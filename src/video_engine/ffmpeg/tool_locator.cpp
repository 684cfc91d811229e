/*
 * Finds a command-line tool that really works by running it, not just by seeing its file.
 * ToolLocator::locate answers from its memory when it can; otherwise findWorkingTool tries the
 * candidates one after another through answersVersion, and the first success is remembered for
 * later calls.
 */
#include "tool_locator.h"

#include "core/platform/paths.h"
#include "core/platform/child_process.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QPointer>
#include <QProcess>
#include <QCoro/QCoroProcess>
#include <memory>

namespace kav::engine {

namespace {

bool isRunnableFile(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && info.isExecutable();
}

}  // namespace

// The parameters are taken by value because the coroutine outlives the call expression: references
// could dangle after the first suspension.
QCoro::Task<bool> answersVersion(QString program, std::chrono::milliseconds limit, QPointer<ProcessGroup> group) {
  auto process = std::make_unique<QProcess>();
  bindToParentLife(*process);
  // With null devices the tool reads end of file instead of waiting for input, and its output
  // cannot fill a pipe nobody reads.
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  process->setProgram(program);
  process->setArguments({QStringLiteral("-version")});
  if (group) group->track(process.get());
  auto awaitable = qCoro(*process);
  if (!co_await awaitable.start()) co_return false;  // cannot be started: skipped
  // One that hangs (a broken install, a dialog of its own) is skipped like one that fails.
  const bool ended = co_await finishWithin(*process, limit);
  co_return ended && process->exitCode() == 0;
}

QStringList toolCandidates(const QString& tool) {
  QStringList candidates;
  const QString installation = paths::installationDirectory();
  if (!installation.isEmpty()) {
    const QString data = paths::join(installation, QStringLiteral("data"));
    // Given a folder list, findExecutable looks only there and not on the search path.
    const QString bundled = QStandardPaths::findExecutable(paths::executableName(tool), {data});
    if (!bundled.isEmpty()) candidates << bundled;
  }
  // Both names can lead to the same file, which must not be checked twice.
  for (const QString& name : {tool + QStringLiteral(".exe"), tool}) {
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty() && isRunnableFile(found) && !candidates.contains(found)) candidates << found;
  }
  return candidates;
}

QCoro::Task<std::optional<QString>> findWorkingTool(QString tool, std::chrono::milliseconds limit, ProcessGroup* group) {
  // The group may be destroyed while a check is awaited; the guarded pointer then turns null and
  // later checks run without it.
  const QPointer<ProcessGroup> guardedGroup(group);
  for (const QString& candidate : toolCandidates(tool)) {
    if (co_await answersVersion(candidate, limit, guardedGroup)) co_return candidate;
  }
  co_return std::nullopt;
}

ToolLocator& ToolLocator::shared() {
  static ToolLocator locator;
  return locator;
}

QCoro::Task<std::optional<QString>> ToolLocator::locate(QString tool, ProcessGroup* checks) {
  const QString remembered = m_found.value(tool);
  // A remembered tool is only checked for still being an executable file; "-version" is not run
  // again.
  if (!remembered.isEmpty() && isRunnableFile(remembered)) co_return remembered;
  m_found.remove(tool);
  const std::optional<QString> found = co_await findWorkingTool(tool, kVersionCheckLimit, checks);
  // A failed search stores nothing, so a tool installed later is found without a restart.
  if (found) m_found.insert(tool, *found);
  co_return found;
}

}  // namespace kav::engine
