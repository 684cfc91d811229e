#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <optional>
#include <stdexcept>

namespace kav {

// The reply of the backend had a member of the wrong type; this fails a session restore.
class SessionFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SessionUserPatch {
  std::optional<QString> identifier = std::nullopt;
  std::optional<QString> email = std::nullopt;
  std::optional<QString> displayName = std::nullopt;
  std::optional<QString> pictureUrl = std::nullopt;
};

struct SessionUser {
  QString identifier = {};
  QString email = {};
  QString displayName = defaultDisplayName();
  QString pictureUrl = {};

  static QString defaultDisplayName() { return QStringLiteral("Kavendum user"); }

  // From the backend's user object: "sub" or "id", "email", "name", "picture" or "avatarUrl".
  // Null counts as absent; any other non-text value throws SessionFormatError.
  static SessionUser fromJson(const QJsonObject& json);

  SessionUser copyWith(const SessionUserPatch& patch) const;

  friend bool operator==(const SessionUser&, const SessionUser&) = default;
};

struct AuthSessionPatch {
  std::optional<QString> token = std::nullopt;
  std::optional<SessionUser> user = std::nullopt;
};

struct AuthSession {
  QString token;
  SessionUser user;

  AuthSession copyWith(const AuthSessionPatch& patch) const;

  friend bool operator==(const AuthSession&, const AuthSession&) = default;
};

}  // namespace kav
