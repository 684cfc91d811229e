#include "tool_locator.h"

#include "core/platform/paths.h"
#include "core/platform/child_process.h"
#include "core/platform/process_wait.h"

#include <QFileInfo>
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

QString onSearchPath(const QString& name) {
  for (const QString& directory : paths::searchPath()) {
    const QString candidate = paths::join(directory, name);
    if (isRunnableFile(candidate)) return candidate;
  }
  return {};
}

}  // namespace

QCoro::Task<bool> answersVersion(QString program, std::chrono::milliseconds limit, QPointer<ProcessGroup> group) {
  auto process = std::make_unique<QProcess>();
  bindToParentLife(*process);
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
  const QString bundled = paths::join(paths::installationDirectory(), QStringLiteral("data"), paths::executableName(tool));
  if (isRunnableFile(bundled)) candidates << bundled;
  for (const QString& name : {tool + QStringLiteral(".exe"), tool}) {
    const QString found = onSearchPath(name);
    if (!found.isEmpty() && !candidates.contains(found)) candidates << found;
  }
  return candidates;
}

QCoro::Task<std::optional<QString>> findWorkingTool(QString tool, std::chrono::milliseconds limit, ProcessGroup* group) {
  const QPointer<ProcessGroup> guardedGroup(group);
  for (const QString& candidate : toolCandidates(tool)) {
    if (co_await answersVersion(candidate, limit, guardedGroup)) co_return candidate;
  }
  co_return std::nullopt;
}

}  // namespace kav::engine
