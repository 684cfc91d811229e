#include "core/auth/auth_controller.h"

#include "core/auth/auth_repository.h"

#include <QPointer>
#include <exception>

namespace kav {

AuthController::AuthController(AuthRepository& repository, QObject* parent)
    : QObject(parent), m_repository(repository) {
  restore();
}

std::optional<AuthSession> AuthController::currentSession() const {
  if (m_state.hasData()) return m_state.value();
  return std::nullopt;
}

QCoro::Task<> AuthController::restore() {
  QPointer<AuthController> self(this);
  AuthState outcome = AuthState::loading();
  try {
    outcome = AuthState::data(co_await m_repository.restoreSession());
  } catch (const std::exception& error) {
    outcome = AuthState::error(QString::fromUtf8(error.what()));
  }
  if (!self || m_sessionEnded) co_return;
  publish(std::move(outcome));
}

QCoro::Task<> AuthController::signOut() {
  QPointer<AuthController> self(this);
  m_sessionEnded = true;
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
  try {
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
