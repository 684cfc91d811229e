#pragma once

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
// Candidates that do not exist are left out.
QStringList toolCandidates(const QString& tool);

// How long a candidate may take to answer "-version" before it counts as not working.
inline constexpr std::chrono::milliseconds kVersionCheckLimit{10000};

// Whether `program` can be started, runs "-version" and exits with status 0 within `limit`.
QCoro::Task<bool> answersVersion(QString program, std::chrono::milliseconds limit, QPointer<ProcessGroup> group);

// The first candidate that runs "-version" and exits with status 0 within `limit`; nothing when
// none does. The checks run in `group` when one is given, so they can be stopped.
QCoro::Task<std::optional<QString>> findWorkingTool(QString tool, std::chrono::milliseconds limit = kVersionCheckLimit,
                                                    ProcessGroup* group = nullptr);

}  // namespace kav::engine
