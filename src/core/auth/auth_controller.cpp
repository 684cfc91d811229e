/*
 * Keeps the current session state and changes it through coroutines that restore, sign in, sign
 * out or delete the account. Each coroutine awaits the repository or the sign-in flow, checks
 * through a QPointer that the controller still exists, and then updates the members that views
 * read through viewState(). m_sessionEnded links them: it makes a slow restore drop its result
 * once another action has taken over.
 */
#include "core/auth/auth_controller.h"

#include "core/auth/auth_repository.h"
#include "core/auth/sign_in_flow.h"
#include "core/auth/token_storage.h"

#include <QPointer>
#include <exception>

namespace kav {

AuthController::AuthController(AuthRepository& repository, SignInFlow* signInFlow, QObject* parent)
    : QObject(parent), m_repository(repository), m_signInFlow(signInFlow) {
  restore();
}

std::optional<AuthSession> AuthController::currentSession() const {
  // Signed out is also data, holding an empty optional, so hasData() alone does not mean there is
  // a session.
  if (m_state.hasData()) return m_state.value();
  return std::nullopt;
}

AuthViewState AuthController::viewState() const {
  AuthViewState view = AuthViewState::from(m_state);
  view.signingIn = m_signingIn;
  view.signInMessage = m_signInMessage;
  return view;
}

QCoro::Task<> AuthController::signIn(bool createAccount) {
  if (!m_signInFlow || m_signingIn || signedIn()) co_return;
  QPointer<AuthController> self(this);
  // Set before the first suspension, so a second call made while the browser is open returns at
  // the check above.
  m_signingIn = true;
  m_signInMessage.clear();
  emit stateChanged();
  SignInOutcome outcome = co_await m_signInFlow->run(createAccount);
  if (!self) co_return;
  if (outcome.session) {
    try {
      co_await m_repository.keepSession(*outcome.session);
    } catch (const TokenStorageError&) {
      outcome.message = QStringLiteral("Signed in for this run only: the system's credential store did not keep the session.");
    }
    if (!self) co_return;
    // A restore still in flight has nothing left to say.
    m_sessionEnded = true;
    // Assigned directly instead of through publish(), so the one signal below announces session,
    // flag and message together.
    m_state = AuthState::data(std::move(outcome.session));
  }
  m_signingIn = false;
  m_signInMessage = outcome.message;
  emit stateChanged();
}

void AuthController::cancelSignIn() {
  if (m_signInFlow) m_signInFlow->cancel();
}

QCoro::Task<> AuthController::restore() {
  QPointer<AuthController> self(this);
  AuthState outcome = AuthState::loading();
  try {
    outcome = AuthState::data(co_await m_repository.restoreSession());
  } catch (const std::exception& error) {
    outcome = AuthState::error(QString::fromUtf8(error.what()));
  }
  // The pointer is tested first because m_sessionEnded can be read only while the controller is
  // alive.
  if (!self || m_sessionEnded) co_return;
  publish(std::move(outcome));
}

QCoro::Task<> AuthController::signOut() {
  QPointer<AuthController> self(this);
  // Raised before the await: a restore that finishes during the removal would otherwise publish
  // the old session.
  m_sessionEnded = true;
  m_signInMessage.clear();
  try {
    co_await m_repository.signOut();
  } catch (...) {
    // The token may still be stored: the session stays as shown.
    if (self) self->m_sessionEnded = false;
    throw;
  }
  if (!self) co_return;
  publish(AuthState::data(std::nullopt));
}

QCoro::Task<> AuthController::deleteAccount() {
  QPointer<AuthController> self(this);
  m_sessionEnded = true;
  m_signInMessage.clear();
  try {
    // A refusal by the server does not arrive here as an exception, since the repository swallows
    // ApiError; a token that could not be removed does.
    co_await m_repository.deleteAccount();
  } catch (...) {
    // The token may still be stored: the session stays as shown.
    if (self) self->m_sessionEnded = false;
    throw;
  }
  if (!self) co_return;
  publish(AuthState::data(std::nullopt));
}

QCoro::QmlTask AuthController::requestSignOut() {
  return signOut();
}

QCoro::QmlTask AuthController::requestDeleteAccount() {
  return deleteAccount();
}

void AuthController::publish(AuthState state) {
  if (state == m_state) return;
  m_state = std::move(state);
  emit stateChanged();
}

}  // namespace kav

#include "moc_auth_controller.cpp"
