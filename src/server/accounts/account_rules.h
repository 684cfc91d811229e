#pragma once

#include <QString>
#include <optional>

namespace kav::server {

// The stored form of an e-mail address (trimmed, lower case), or nothing when it is not one.
std::optional<QString> normalizedEmail(const QString& text);
// What a new account's fields must satisfy: the reason to show, or an empty text when fine.
QString passwordProblem(const QString& password);
QString displayNameProblem(const QString& name);

}  // namespace kav::server
