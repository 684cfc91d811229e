#pragma once

#include "server/accounts/authorization.h"
#include "server/http/http_router.h"
#include "server/server_options.h"
#include "server/server_store.h"

#include <QByteArray>
#include <QString>

namespace kav::server {

// The texts of /privacy and /terms: the operator's files, or a plain default.
struct PolicyTexts {
  QString privacy;
  QString terms;
};
// Throws std::runtime_error when a given file cannot be read.
PolicyTexts loadPolicyTexts(const ServerOptions& options);

// The browser side of signing in and the app's code exchange: /authorize, /signup,
// /api/auth/token, and the /privacy and /terms pages.
class AccountRoutes {
 public:
  AccountRoutes(const ServerOptions& options, ServerStore& store, PolicyTexts policies,
                MonotonicClock clock = steadyClock());

  void addTo(HttpRouter& router);

 private:
  QCoro::Task<HttpResponse> signIn(HttpRequest request);
  QCoro::Task<HttpResponse> signUp(HttpRequest request);
  HttpResponse exchangeCode(const HttpRequest& request);
  HttpResponse formPage(bool signUp, const AuthorizationRequest& request, const QString& email = {},
                        const QString& displayName = {}, const QString& error = {}, int status = 200);
  HttpResponse redirectWithNewCode(qint64 accountId, const AuthorizationRequest& request);
  HttpResponse tooManyAttempts(const QString& addressKey, const QString& accountKey);
  // A hash to check a password against when the address has no account, so both take as long.
  const QByteArray& standInHash();

  ServerOptions m_options;
  ServerStore& m_store;
  AuthorizationCodes m_codes;
  AttemptLimiter m_accountFailures;
  AttemptLimiter m_addressFailures;
  PolicyTexts m_policies;
  QByteArray m_standInHash;
};

}  // namespace kav::server
