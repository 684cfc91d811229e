/*
 * Drives a browser sign-in from start to finish: run() opens a loopback listener, makes a request,
 * sends the browser to its page, awaits the callback and has exchange() trade the code for a
 * token. The verifier stays in the app until that exchange; the page URL carries only its
 * challenge. m_running spans the whole run, and m_listener lets cancel() reach the listener, which
 * the coroutine itself owns. A refusal, a timeout or an API error comes back as an outcome with a
 * message, not as an exception.
 */
#include "core/auth/sign_in_flow.h"

#include "core/api/api_client.h"
#include "core/api/pkce.h"
#include "core/auth/loopback_callback.h"
#include "core/platform/url_opener.h"

#include <QJsonObject>
#include <QUrlQuery>
#include <memory>

namespace kav {

SignInRequest SignInRequest::generate() {
  SignInRequest request;
  request.verifier = pkce::randomText(48);  // 64 characters
  request.challenge = pkce::challengeFor(request.verifier);
  request.state = pkce::randomText(24);
  return request;
}

QUrl SignInRequest::pageUrl(const ApiClient& api, bool createAccount, const QString& redirectUri) const {
  QUrl url = api.urlFor(createAccount ? QStringLiteral("/signup") : QStringLiteral("/authorize"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
  query.addQueryItem(QStringLiteral("redirect_uri"), redirectUri);
  query.addQueryItem(QStringLiteral("state"), state);
  query.addQueryItem(QStringLiteral("code_challenge"), challenge);
  query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
  url.setQuery(query);
  return url;
}

SignInFlow::SignInFlow(ApiClient& api, UrlOpener& opener, std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent), m_api(api), m_opener(opener), m_timeout(timeout) {}

void SignInFlow::cancel() {
  // Has an effect only while the listener waits; once the callback is in, the exchange goes on to
  // its end.
  if (m_listener) m_listener->cancel();
}

QCoro::Task<SignInOutcome> SignInFlow::run(bool createAccount) {
  if (m_running) co_return SignInOutcome{std::nullopt, QString()};
  QPointer<SignInFlow> self(this);
  m_running = true;
  // Owned by the coroutine frame, so it lives across the await even if this flow is destroyed
  // meanwhile.
  auto listener = std::make_unique<LoopbackCallbackListener>();
  m_listener = listener.get();
  const auto done = [&](QString message) {
    if (self) {
      self->m_running = false;
      self->m_listener = nullptr;
    }
    return SignInOutcome{std::nullopt, std::move(message)};
  };
  // Listening must precede the page URL: the port in the redirect is known only afterwards.
  if (!listener->listen()) co_return done(listenMessage);
  const SignInRequest request = SignInRequest::generate();
  const QString redirect = listener->redirectUri();
  if (!m_opener.openUrl(request.pageUrl(m_api, createAccount, redirect))) co_return done(browserMessage);

  const CallbackOutcome callback = co_await listener->waitForCallback(request.state, m_timeout);
  // With the flow gone there are no members left to reset, so this exit bypasses done().
  if (!self) co_return SignInOutcome{};
  switch (callback.kind) {
    case CallbackOutcome::Kind::cancelled: co_return done(cancelledMessage);
    case CallbackOutcome::Kind::timedOut: co_return done(timedOutMessage);
    case CallbackOutcome::Kind::refused: co_return done(refusedMessage);
    case CallbackOutcome::Kind::code: break;
  }
  SignInOutcome outcome = co_await exchange(callback.code, request, redirect);
  if (self) {
    m_running = false;
    m_listener = nullptr;
  }
  co_return outcome;
}

QCoro::Task<SignInOutcome> SignInFlow::exchange(QString code, SignInRequest request, QString redirectUri) {
  // OAuth requires redirect_uri to equal the one in the page URL, and the verifier must be the one
  // its challenge was derived from, so both come from the same run.
  const QJsonObject body{{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                         {QStringLiteral("code"), code},
                         {QStringLiteral("code_verifier"), request.verifier},
                         {QStringLiteral("redirect_uri"), redirectUri}};
  try {
    const ApiResponse reply = co_await m_api.post(QStringLiteral("/api/auth/token"), body);
    const QJsonObject json = reply.json().toObject();
    const QString token = json.value(QStringLiteral("token")).toString();
    const QJsonValue user = json.value(QStringLiteral("user"));
    // A body that is not an object, or a token that is not text, was read as empty above, so both
    // stop here.
    if (token.isEmpty() || !user.isObject()) co_return SignInOutcome{std::nullopt, exchangeMessage};
    co_return SignInOutcome{AuthSession{.token = token, .user = SessionUser::fromJson(user.toObject())}, QString()};
  } catch (const ApiError&) {
    co_return SignInOutcome{std::nullopt, exchangeMessage};
  } catch (const SessionFormatError&) {
    co_return SignInOutcome{std::nullopt, exchangeMessage};
  }
}

}  // namespace kav

#include "moc_sign_in_flow.cpp"
