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

// The process-wide holder of the current session. It starts restoring the stored session as
// soon as it exists; readers treat anything but data with a session as signed out.
class AuthController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(kav::AuthViewState viewState READ viewState NOTIFY stateChanged)
  Q_PROPERTY(bool signedIn READ signedIn NOTIFY stateChanged)
 public:
  explicit AuthController(AuthRepository& repository, QObject* parent = nullptr);

  static AuthController* instance() { return ProcessSingleton<AuthController>::instance(); }
  static AuthController* create(QQmlEngine*, QJSEngine*) { return ProcessSingleton<AuthController>::forQml(); }

  const AuthState& state() const { return m_state; }
  // The session when signed in; what the export report and the HTML service read per request.
  std::optional<AuthSession> currentSession() const;
  bool signedIn() const { return currentSession().has_value(); }
  AuthViewState viewState() const { return AuthViewState::from(m_state); }

  QCoro::Task<> signOut();
  QCoro::Task<> deleteAccount();

  // For views: the same operations as promises (`.then(...)`).
  Q_INVOKABLE QCoro::QmlTask requestSignOut();
  Q_INVOKABLE QCoro::QmlTask requestDeleteAccount();

 signals:
  void stateChanged();

 private:
  QCoro::Task<> restore();
  void publish(AuthState state);

  AuthRepository& m_repository;
  AuthState m_state = AuthState::loading();
  // Once the user has signed out or deleted the account, a restore still in flight must not
  // bring the session back for the rest of this run.
  bool m_sessionEnded = false;
};

}  // namespace kav
