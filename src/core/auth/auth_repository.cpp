/*
 * Turns the token in the credential store into a session by asking the backend for its user, and
 * stores or removes that token, holding no session state itself.
 */
#include "core/auth/auth_repository.h"

#include "core/api/api_client.h"
#include "core/auth/token_storage.h"

namespace kav {

AuthRepository::AuthRepository(ApiClient& api, TokenStorage& tokens) : m_api(api), m_tokens(tokens) {}

QCoro::Task<std::optional<AuthSession>> AuthRepository::restoreSession() {
  const std::optional<QString> token = co_await m_tokens.readToken();
  if (!token) co_return std::nullopt;
  ApiResponse reply;
  try {
    ApiRequestOptions options{.bearerToken = *token};
    reply = co_await m_api.get(QStringLiteral("/api/auth/me"), options);
  } catch (const ApiError&) {
    co_return std::nullopt;
  }
  const QJsonValue body = reply.json();
  // A body that is not an object, or has no `user`, gives a value whose isObject() is false, so
  // both end as no session.
  const QJsonValue user = body.isObject() ? body.toObject().value(QStringLiteral("user")) : QJsonValue();
  if (!user.isObject()) co_return std::nullopt;
  co_return AuthSession{.token = *token, .user = SessionUser::fromJson(user.toObject())};
}

QCoro::Task<> AuthRepository::keepSession(AuthSession session) {
  // Only the token is stored; the user is fetched again at each restore.
  co_await m_tokens.writeToken(session.token);
}

QCoro::Task<> AuthRepository::signOut() {
  co_await m_tokens.clear();
}

QCoro::Task<> AuthRepository::deleteAccount() {
  // Read first, because the request needs the token that clearAll() removes.
  const std::optional<QString> token = co_await m_tokens.readToken();
  try {
    ApiRequestOptions options{.bearerToken = token};
    co_await m_api.deleteResource(QStringLiteral("/api/auth/delete-account"), options);
  } catch (const ApiError&) {
    // Offline or refused: the account is still forgotten on this machine.
  }
  co_await m_tokens.clearAll();
}

}  // namespace kav
