/*
 * Checks and normalizes the account fields that both the web forms and the command line accept, so
 * the two apply the same rules.
 */
#include "server/accounts/account_rules.h"

namespace kav::server {

std::optional<QString> normalizedEmail(const QString& text) {
  const QString email = text.trimmed().toLower();
  // `at` is -1 without an "@" and 0 with nothing before it; both are refused, as is a second or
  // final "@".
  const qsizetype at = email.indexOf(QLatin1Char('@'));
  if (email.size() > 254 || at <= 0 || at != email.lastIndexOf(QLatin1Char('@')) || at == email.size() - 1 ||
      !email.mid(at + 1).contains(QLatin1Char('.')))
    return std::nullopt;
  for (QChar c : email)
    if (c.isSpace() || c.category() == QChar::Other_Control) return std::nullopt;
  return email;
}

QString passwordProblem(const QString& password) {
  if (password.size() < 8) return QStringLiteral("The password needs at least 8 characters.");
  // Counts UTF-8 bytes, unlike the minimum: 400 characters of three bytes make 1200 and are
  // refused.
  if (password.toUtf8().size() > 1024) return QStringLiteral("The password is too long.");
  return {};
}

QString displayNameProblem(const QString& name) {
  // Judged trimmed, as callers store it.
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return QStringLiteral("Please enter a name.");
  if (trimmed.size() > 100) return QStringLiteral("The name is too long (at most 100 characters).");
  for (QChar c : trimmed)
    if (c.category() == QChar::Other_Control) return QStringLiteral("The name has characters that cannot be shown.");
  return {};
}

}  // namespace kav::server
