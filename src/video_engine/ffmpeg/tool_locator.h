#pragma once

#include <QString>
#include <QStringList>
#include <QCoro/QCoroTask>
#include <optional>

namespace kav::engine {

// Where to look for a tool, in order: "data" beside the running executable, then the
// platform's executable name on the search path, then the bare name on the search path.
// Candidates that do not exist are left out.
QStringList toolCandidates(const QString& tool);

// The first candidate that runs "-version" and exits with status 0; nothing when none does.
QCoro::Task<std::optional<QString>> findWorkingTool(QString tool);

}  // namespace kav::engine
