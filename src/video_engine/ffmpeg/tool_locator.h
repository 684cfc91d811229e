#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QCoro/QCoroTask>
#include <chrono>
#include <optional>

#include "core/platform/process_wait.h"

namespace kav::engine {

// Where to look for a tool, in order: "data" beside the running executable, then the
// platform's executable name on the search path, then the bare name on the search path.
// Only files that can be run are listed, each once.
QStringList toolCandidates(const QString& tool);

// How long a candidate may take to answer "-version" before it counts as not working.
inline constexpr std::chrono::milliseconds kVersionCheckLimit{10000};

// Whether `program` can be started, runs "-version" and exits with status 0 within `limit`.
QCoro::Task<bool> answersVersion(QString program, std::chrono::milliseconds limit, QPointer<ProcessGroup> group);

// The first candidate that runs "-version" and exits with status 0 within `limit`; nothing when
// none does. The checks run in `group` when one is given, so they can be stopped.
QCoro::Task<std::optional<QString>> findWorkingTool(QString tool, std::chrono::milliseconds limit = kVersionCheckLimit,
                                                    ProcessGroup* group = nullptr);

// The working tool of each name, found once and then remembered. A tool not found is looked for
// again at the next call, and so is one whose remembered file has gone since.
class ToolLocator {
 public:
  // The one every service of the process shares.
  static ToolLocator& shared();

  QCoro::Task<std::optional<QString>> locate(QString tool, ProcessGroup* checks = nullptr);

 private:
  QHash<QString, QString> m_found;
};

}  // namespace kav::engine
