#pragma once

#include "core/auth/session_user.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kav {

class ApiClient;
class TokenStorage;

// The backend calls of a stored session. There is no sign-in here: a session exists only when
// a token has been placed in the secure storage from outside.
class AuthRepository {
 public:
  AuthRepository(ApiClient& api, TokenStorage& tokens);

  // No session when no token is stored, the backend cannot be reached or refuses the token, or
  // its reply has no user object; the token stays stored for the next run. A user object of the
  // wrong shape throws SessionFormatError.
  QCoro::Task<std::optional<AuthSession>> restoreSession();
  // Local only: the backend is not told.
  QCoro::Task<> signOut();
  // Asks the backend to delete the account, then forgets every stored key even when it could not.
  QCoro::Task<> deleteAccount();

 private:
  ApiClient& m_api;
  TokenStorage& m_tokens;
};

}  // namespace kav
