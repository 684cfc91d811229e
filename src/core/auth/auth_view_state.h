#pragma once

#include "core/async/async_value.h"
#include "core/auth/session_user.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kav {

// Loading, signed in (data with a session), signed out (data without) or failed restore.
using AuthState = AsyncValue<std::optional<AuthSession>>;

// What views show of the session; the token itself never reaches QML.
class AuthViewState {
  Q_GADGET
  QML_VALUE_TYPE(authViewState)
  Q_PROPERTY(bool loading MEMBER loading CONSTANT)
  Q_PROPERTY(bool signedIn MEMBER signedIn CONSTANT)
  Q_PROPERTY(bool failed MEMBER failed CONSTANT)
  Q_PROPERTY(QString identifier MEMBER identifier CONSTANT)
  Q_PROPERTY(QString email MEMBER email CONSTANT)
  Q_PROPERTY(QString displayName MEMBER displayName CONSTANT)
  Q_PROPERTY(QString pictureUrl MEMBER pictureUrl CONSTANT)
  // The browser is open at the server's sign-in page; the app waits for its answer.
  Q_PROPERTY(bool signingIn MEMBER signingIn CONSTANT)
  // Why the last sign-in did not end signed in (empty otherwise).
  Q_PROPERTY(QString signInMessage MEMBER signInMessage CONSTANT)
 public:
  bool loading = true;
  bool signedIn = false;
  bool failed = false;
  QString identifier;
  QString email;
  QString displayName;
  QString pictureUrl;
  bool signingIn = false;
  QString signInMessage;

  static AuthViewState from(const AuthState& state);

  friend bool operator==(const AuthViewState&, const AuthViewState&) = default;
};

}  // namespace kav
