#pragma once

#include "core/auth/auth_view_state.h"
#include "core/process_singleton.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>

class QQmlEngine;
class QJSEngine;

namespace kav {

class AuthRepository;
class SignInFlow;

// The process-wide holder of the current session. It starts restoring the stored session as
// soon as it exists; readers treat anything but data with a session as signed out.
class AuthController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(kav::AuthViewState viewState READ viewState NOTIFY stateChanged)
  Q_PROPERTY(bool signedIn READ signedIn NOTIFY stateChanged)
 public:
  // Without a sign-in flow, signIn() does nothing.
  explicit AuthController(AuthRepository& repository, SignInFlow* signInFlow = nullptr, QObject* parent = nullptr);

  static AuthController* instance() { return ProcessSingleton<AuthController>::instance(); }
  static AuthController* create(QQmlEngine*, QJSEngine*) { return ProcessSingleton<AuthController>::forQml(); }

  const AuthState& state() const { return m_state; }
  // The session when signed in; what the export report and the HTML service read per request.
  std::optional<AuthSession> currentSession() const;
  bool signedIn() const { return currentSession().has_value(); }
  AuthViewState viewState() const;
  bool signingIn() const { return m_signingIn; }

  // Opens the server's sign-in (or sign-up) page in the browser and waits for its answer; the
  // session is kept in the secure storage. Ignored while signed in or signing in.
  QCoro::Task<> signIn(bool createAccount);
  void cancelSignIn();
  QCoro::Task<> signOut();
  QCoro::Task<> deleteAccount();

  // For views: the same operations as promises (`.then(...)`).
  Q_INVOKABLE void requestSignIn() { signIn(false); }
  Q_INVOKABLE void requestCreateAccount() { signIn(true); }
  Q_INVOKABLE void requestCancelSignIn() { cancelSignIn(); }
  Q_INVOKABLE QCoro::QmlTask requestSignOut();
  Q_INVOKABLE QCoro::QmlTask requestDeleteAccount();

 signals:
  void stateChanged();

 private:
  QCoro::Task<> restore();
  void publish(AuthState state);

  AuthRepository& m_repository;
  SignInFlow* m_signInFlow;
  bool m_signingIn = false;
  QString m_signInMessage;
  AuthState m_state = AuthState::loading();
  // Once the user has signed out or deleted the account, a restore still in flight must not
  // bring the session back for the rest of this run.
  bool m_sessionEnded = false;
};

}  // namespace kav
