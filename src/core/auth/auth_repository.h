#pragma once

#include "core/auth/session_user.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kav {

class ApiClient;
class TokenStorage;

// The backend calls of a stored session. A session exists when a token is in the secure storage;
// a sign-in (SignInFlow) puts it there through keepSession().
class AuthRepository {
 public:
  AuthRepository(ApiClient& api, TokenStorage& tokens);

  // No session when no token is stored, the backend cannot be reached or refuses the token, or
  // its reply has no user object; the token stays stored for the next run. A user object of the
  // wrong shape throws SessionFormatError.
  QCoro::Task<std::optional<AuthSession>> restoreSession();
  // Stores the token of a session just signed in; throws TokenStorageError.
  QCoro::Task<> keepSession(AuthSession session);
  // Local only: the backend is not told.
  QCoro::Task<> signOut();
  // Asks the backend to delete the account, then forgets every stored key even when it could not.
  QCoro::Task<> deleteAccount();

 private:
  ApiClient& m_api;
  TokenStorage& m_tokens;
};

}  // namespace kav
