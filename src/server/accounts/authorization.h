#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrlQuery>
#include <chrono>
#include <functional>
#include <optional>
#include <variant>

namespace kav::server {

// Milliseconds on a steady clock; tests pass their own.
using MonotonicClock = std::function<qint64()>;
MonotonicClock steadyClock();

// A native app's authorization request: a code grant with PKCE (S256 only) back to a loopback
// address of the app.
struct AuthorizationRequest {
  QString redirectUri;
  QString state;
  QString codeChallenge;

  friend bool operator==(const AuthorizationRequest&, const AuthorizationRequest&) = default;
};

struct AuthorizationRequestError {
  QString message;
};

// Reads response_type, redirect_uri, state, code_challenge and code_challenge_method from a query
// or a posted form.
std::variant<AuthorizationRequest, AuthorizationRequestError> parseAuthorizationRequest(const QUrlQuery& query);
// Fields to carry the request through a form.
QUrlQuery authorizationQuery(const AuthorizationRequest& request);

// Only http://127.0.0.1:PORT/callback or http://[::1]:PORT/callback, with an explicit port and
// nothing else: the code must go back to the app on this machine and nowhere else.
bool isLoopbackRedirect(const QString& uri);
// The redirect with code and state added.
QByteArray redirectWithCode(const AuthorizationRequest& request, const QString& code);

// Equal texts, compared in time that does not depend on where they differ.
bool sameSecret(const QByteArray& a, const QByteArray& b);

// Codes handed to the browser: each redeems once, within its lifetime, for the verifier and
// redirect it was issued with. A failed redemption spends the code too.
class AuthorizationCodes {
 public:
  explicit AuthorizationCodes(MonotonicClock clock = steadyClock(),
                              std::chrono::milliseconds lifetime = std::chrono::seconds(60));

  QString issue(qint64 accountId, const AuthorizationRequest& request);
  // The account, or nothing for an unknown, used, expired or mismatched code.
  std::optional<qint64> redeem(const QString& code, const QString& verifier, const QString& redirectUri);

 private:
  struct Grant {
    qint64 accountId = 0;
    QString redirectUri;
    QString codeChallenge;
    qint64 expiresAt = 0;
  };
  void dropExpired(qint64 now);

  MonotonicClock m_clock;
  qint64 m_lifetimeMs;
  QHash<QByteArray, Grant> m_grants;  // by the code's SHA-256
};

// Counts failed attempts per key (an account, an address) in a sliding window.
class AttemptLimiter {
 public:
  AttemptLimiter(int allowedFailures, std::chrono::milliseconds window, MonotonicClock clock = steadyClock());

  bool blocked(const QString& key);
  void recordFailure(const QString& key);
  void forget(const QString& key);
  // Seconds until the oldest counted failure leaves the window.
  int retryAfterSeconds(const QString& key);

 private:
  void prune(const QString& key, qint64 now);

  int m_allowed;
  qint64 m_windowMs;
  MonotonicClock m_clock;
  QHash<QString, QList<qint64>> m_failures;
};

}  // namespace kav::server
