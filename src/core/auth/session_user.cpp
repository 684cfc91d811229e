/*
 * Reads the backend's user object into a `SessionUser` and makes changed copies of users and
 * sessions. Missing members fall back to an empty text, or to the default for the display name.
 */
#include "core/auth/session_user.h"

#include <initializer_list>

namespace kav {

namespace {

// The first of `keys` whose value is not null; it must be text.
std::optional<QString> firstText(const QJsonObject& json, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    const QJsonValue value = json.value(QLatin1String(key));
    // A null "sub" with an "id" of "42" gives "42", but a numeric "sub" throws even when "id" is
    // text, because the first non-null key decides.
    if (value.isUndefined() || value.isNull()) continue;
    if (!value.isString()) throw SessionFormatError(std::string("user member \"") + key + "\" is not text");
    return value.toString();
  }
  return std::nullopt;
}

}  // namespace

SessionUser SessionUser::fromJson(const QJsonObject& json) {
  return SessionUser{
      .identifier = firstText(json, {"sub", "id"}).value_or(QString()),
      .email = firstText(json, {"email"}).value_or(QString()),
      .displayName = firstText(json, {"name"}).value_or(defaultDisplayName()),
      .pictureUrl = firstText(json, {"picture", "avatarUrl"}).value_or(QString()),
  };
}

// An unset patch member keeps the current value; a set but empty text replaces it, so a field can
// be cleared.
SessionUser SessionUser::copyWith(const SessionUserPatch& patch) const {
  return SessionUser{
      .identifier = patch.identifier.value_or(identifier),
      .email = patch.email.value_or(email),
      .displayName = patch.displayName.value_or(displayName),
      .pictureUrl = patch.pictureUrl.value_or(pictureUrl),
  };
}

AuthSession AuthSession::copyWith(const AuthSessionPatch& patch) const {
  return AuthSession{.token = patch.token.value_or(token), .user = patch.user.value_or(user)};
}

}  // namespace kav
