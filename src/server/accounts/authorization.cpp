/*
 * Holds the rules and short-lived memory behind the sign-in flow: it reads and rewrites
 * authorization requests, keeps issued codes until they are redeemed or expire, and counts recent
 * failures per key. Codes and failures live in memory, so a restart drops them. Both use a
 * millisecond clock passed in from outside and clear out stale entries when called, so no timer is
 * needed.
 */
#include "server/accounts/authorization.h"

#include "core/api/pkce.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QUrl>

namespace kav::server {

namespace {

// Grants are stored under the hash of their code, so the table itself holds no code that could be
// redeemed.
QByteArray codeKey(const QString& code) {
  return QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Sha256);
}

// The range leaves out the space (0x20) and DEL (0x7f). An empty text passes, so the caller tests
// for that itself.
bool isPrintableAscii(const QString& text) {
  for (QChar c : text)
    if (c.unicode() < 0x21 || c.unicode() > 0x7e) return false;
  return true;
}

}  // namespace

// The timer is static, so clocks from here share one time base that starts at the first reading.
// Use the values for differences, not as a time of day.
MonotonicClock steadyClock() {
  return [] {
    static QElapsedTimer timer = [] {
      QElapsedTimer started;
      started.start();
      return started;
    }();
    return timer.elapsed();
  };
}

// A missing parameter reads as an empty text and fails its check. The challenge length follows
// from 256 bits at 6 per character: 42.7, rounded up to 43.
std::variant<AuthorizationRequest, AuthorizationRequestError> parseAuthorizationRequest(const QUrlQuery& query) {
  const auto value = [&](const char* name) { return query.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded); };
  AuthorizationRequest request{value("redirect_uri"), value("state"), value("code_challenge")};
  if (!isLoopbackRedirect(request.redirectUri))
    return AuthorizationRequestError{QStringLiteral("The app's return address is not a loopback callback.")};
  if (value("response_type") != QLatin1String("code"))
    return AuthorizationRequestError{QStringLiteral("Only the code flow is offered.")};
  if (value("code_challenge_method") != QLatin1String("S256"))
    return AuthorizationRequestError{QStringLiteral("The request needs a PKCE challenge with method S256.")};
  // A SHA-256 in base64url is exactly 43 characters.
  if (request.codeChallenge.size() != 43 || !pkce::isVerifier(request.codeChallenge))
    return AuthorizationRequestError{QStringLiteral("The PKCE challenge is not a SHA-256 in base64url.")};
  if (request.state.isEmpty() || request.state.size() > 200 || !isPrintableAscii(request.state))
    return AuthorizationRequestError{QStringLiteral("The request needs a state of up to 200 printable characters.")};
  return request;
}

// The counterpart of parseAuthorizationRequest, which must accept this output when a form or link
// brings it back. A parameter added to one belongs in the other.
QUrlQuery authorizationQuery(const AuthorizationRequest& request) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
  query.addQueryItem(QStringLiteral("redirect_uri"), request.redirectUri);
  query.addQueryItem(QStringLiteral("state"), request.state);
  query.addQueryItem(QStringLiteral("code_challenge"), request.codeChallenge);
  query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
  return query;
}

bool isLoopbackRedirect(const QString& uri) {
  const QUrl url(uri, QUrl::StrictMode);
  // port() is -1 when the address names none, so the last test demands an explicit port.
  if (!url.isValid() || url.scheme() != QLatin1String("http") || !url.userInfo().isEmpty() || url.hasQuery() ||
      url.hasFragment() || url.path() != QLatin1String("/callback") || url.port() < 1)
    return false;
  // Literal addresses only: "localhost" may resolve elsewhere.
  const QString authority = url.authority(QUrl::FullyEncoded);
  const QString port = QString::number(url.port());
  return authority == QLatin1String("127.0.0.1:") + port || authority == QLatin1String("[::1]:") + port;
}

// Encoding keeps the state one value: "a&b" becomes "a%26b" and cannot start another parameter.
QByteArray redirectWithCode(const AuthorizationRequest& request, const QString& code) {
  // The redirect has no query of its own (isLoopbackRedirect).
  return QUrl(request.redirectUri).toEncoded() + "?code=" + QUrl::toPercentEncoding(code) +
         "&state=" + QUrl::toPercentEncoding(request.state);
}

// Goes through all bytes without stopping at the first difference, so the time does not show where
// they part. Two empty values do not match, which makes a missing cookie and a missing field fail
// together.
bool sameSecret(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size() || a.isEmpty()) return false;
  unsigned char difference = 0;
  for (qsizetype i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

// ---- AuthorizationCodes

AuthorizationCodes::AuthorizationCodes(MonotonicClock clock, std::chrono::milliseconds lifetime)
    : m_clock(std::move(clock)), m_lifetimeMs(lifetime.count()) {}

QString AuthorizationCodes::issue(qint64 accountId, const AuthorizationRequest& request) {
  const qint64 now = m_clock();
  dropExpired(now);
  const QString code = pkce::randomText(32);
  m_grants.insert(codeKey(code), Grant{accountId, request.redirectUri, request.codeChallenge, now + m_lifetimeMs});
  return code;
}

std::optional<qint64> AuthorizationCodes::redeem(const QString& code, const QString& verifier, const QString& redirectUri) {
  const qint64 now = m_clock();
  dropExpired(now);
  const auto found = m_grants.find(codeKey(code));
  if (found == m_grants.end()) return std::nullopt;
  // Copied and erased before the checks, so a code gets a single try whatever its outcome. The
  // copy is needed because erasing ends the entry's life.
  const Grant grant = found.value();
  m_grants.erase(found);
  if (!pkce::isVerifier(verifier) || grant.redirectUri != redirectUri ||
      !sameSecret(pkce::challengeFor(verifier).toLatin1(), grant.codeChallenge.toLatin1()))
    return std::nullopt;
  return grant.accountId;
}

// Both issue() and redeem() call this first, so a grant found afterwards is still valid. With a
// lifetime of 60000 ms, a code issued at 1000 works at 60999 and is gone at 61000.
void AuthorizationCodes::dropExpired(qint64 now) {
  for (auto it = m_grants.begin(); it != m_grants.end();) it = it->expiresAt <= now ? m_grants.erase(it) : std::next(it);
}

// ---- AttemptLimiter

AttemptLimiter::AttemptLimiter(int allowedFailures, std::chrono::milliseconds window, MonotonicClock clock)
    : m_allowed(allowedFailures), m_windowMs(window.count()), m_clock(std::move(clock)) {}

// Times are appended in clock order, so the oldest is in front and the removal can stop at the
// first one still inside the window. A key left without times is dropped.
void AttemptLimiter::prune(const QString& key, qint64 now) {
  auto found = m_failures.find(key);
  if (found == m_failures.end()) return;
  QList<qint64>& times = found.value();
  while (!times.isEmpty() && times.constFirst() + m_windowMs <= now) times.removeFirst();
  if (times.isEmpty()) m_failures.erase(found);
}

// value() gives an empty list for an unknown key and does not insert it, so asking does not grow
// the table.
bool AttemptLimiter::blocked(const QString& key) {
  prune(key, m_clock());
  return m_failures.value(key).size() >= m_allowed;
}

// The sweep walks a copy of the keys, since prune() may erase entries on the way.
void AttemptLimiter::recordFailure(const QString& key) {
  const qint64 now = m_clock();
  // Keys come from outside (any e-mail text): sweep now and then so the table stays small.
  if (m_failures.size() > 10'000)
    for (const QString& old : m_failures.keys()) prune(old, now);
  prune(key, now);
  m_failures[key].append(now);
}

void AttemptLimiter::forget(const QString& key) {
  m_failures.remove(key);
}

// Time until the oldest failure leaves the window, rounded up: with a window of 900000 ms and a
// failure 1500 ms ago, 898500 ms remain, which gives 899 seconds.
int AttemptLimiter::retryAfterSeconds(const QString& key) {
  const qint64 now = m_clock();
  prune(key, now);
  const QList<qint64> times = m_failures.value(key);
  if (times.isEmpty()) return 0;
  return static_cast<int>((times.constFirst() + m_windowMs - now + 999) / 1000);
}

}  // namespace kav::server
