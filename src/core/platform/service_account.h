#pragma once

#include <QString>
#include <optional>

namespace kav {

// When this process runs as root: gives `folder` (created if missing, with the files directly in
// it) to `userName` and becomes that user for good, groups included. Nothing to do otherwise.
// The reason it could not, if it could not.
std::optional<QString> leaveRoot(const QString& userName, const QString& folder);

bool runsAsRoot();

// Gives one file or folder to `userName` (for a child that runs as that user). False on failure.
bool giveToUser(const QString& path, const QString& userName);

}  // namespace kav
