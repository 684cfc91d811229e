/*
 * Signs people in through browser forms and gives the app a session token in return. A GET checks
 * the authorization request and shows a form; the POST checks it again, then the form token, the
 * failure limits and the credentials, and redirects to the app with a short-lived code. The app
 * then posts that code with its PKCE verifier to exchangeCode, which opens the session. The forms
 * and the exchange share one failure count per network address, and sign-in keeps a second one per
 * account. Password hashing leaves the serving thread, so state read before such a wait may have
 * changed after it.
 */
#include "server/accounts/account_routes.h"

#include "core/api/pkce.h"
#include "server/accounts/account_pages.h"
#include "server/accounts/account_rules.h"
#include "server/accounts/password_hash.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroFuture>
#include <stdexcept>

namespace kav::server {

namespace {

const QByteArray csrfCookie = "kav_csrf";
const QString wrongCredentials = QStringLiteral("Wrong email or password.");

// The fallback serves an option left empty. A path that cannot be opened throws instead, so a
// mistyped option does not quietly show the default text.
QString policyText(const QString& path, QString fallback) {
  if (path.isEmpty()) return fallback;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(("cannot read the policy file " + path).toStdString());
  return QString::fromUtf8(file.readAll());
}

// A posted form (application/x-www-form-urlencoded): "+" stands for a space there.
QUrlQuery formFields(const QByteArray& body) {
  // A typed plus arrives as "%2B" and is left alone here: "a+b%2Bc" reads as "a b+c" once field()
  // decodes it.
  QByteArray spaced = body;
  spaced.replace('+', "%20");
  return QUrlQuery(QString::fromLatin1(spaced));
}

QString field(const QUrlQuery& form, const char* name) {
  return form.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
}

// Gives the first cookie of that name, or an empty value, which sameSecret refuses. The header
// name is compared with lower-case "cookie", so the request must hold its names in that form.
QByteArray cookie(const HttpRequest& request, const QByteArray& name) {
  for (const auto& [header, value] : request.headers) {
    if (header != "cookie") continue;
    for (const QByteArray& part : value.split(';')) {
      const QByteArray pair = part.trimmed();
      // The "=" is part of the comparison, so a cookie whose name merely begins with `name` does
      // not match.
      if (pair.startsWith(name + '=')) return pair.mid(name.size() + 1);
    }
  }
  return {};
}

// Inline styles stay allowed because page() embeds its style sheet. default-src does not govern
// form targets, so the forms can still post. The no-referrer rule keeps the query, with its state,
// out of later requests.
HttpResponse htmlPage(QByteArray html, int status) {
  HttpResponse response = HttpResponse::bytes("text/html; charset=utf-8", std::move(html), status);
  // Nothing on these pages runs or loads from elsewhere, and no other site may frame them.
  response.addHeader("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'");
  response.addHeader("X-Frame-Options", "DENY");
  response.addHeader("Cache-Control", "no-store");
  response.addHeader("Referrer-Policy", "no-referrer");
  return response;
}

HttpResponse problemPage(const QString& text, int status) {
  return htmlPage(textPage(QStringLiteral("Cannot sign in"), text), status);
}

QString addressKey(const HttpRequest& request) {
  return request.peer.toString();
}

}  // namespace

PolicyTexts loadPolicyTexts(const ServerOptions& options) {
  return PolicyTexts{policyText(options.privacyFile, defaultPrivacyText()), policyText(options.termsFile, defaultTermsText())};
}

// `store` is held by reference and must outlive this object. The codes and both limiters get the
// same clock. Five failures in 15 minutes block an account and 20 block an address; the address
// limit is wider because several people may share one. The default policies step in only when both
// given texts are empty.
AccountRoutes::AccountRoutes(const ServerOptions& options, ServerStore& store, PolicyTexts policies, MonotonicClock clock)
    : m_options(options),
      m_store(store),
      m_codes(clock),
      m_accountFailures(5, std::chrono::minutes(15), clock),
      m_addressFailures(20, std::chrono::minutes(15), clock),
      m_policies(policies.privacy.isEmpty() && policies.terms.isEmpty() ? PolicyTexts{defaultPrivacyText(), defaultTermsText()} : std::move(policies)) {}

void AccountRoutes::addTo(HttpRouter& router) {
  // Makes the GET handler for either form. Its error is shown as a page and not sent to the return
  // address, which may be the very part that failed the check. The handlers keep `this`, so the
  // routes must outlive the router.
  const auto showForm = [this](bool signUp) {
    return [this, signUp](const HttpRequest& request) {
      if (signUp && !m_options.openSignUp)
        return problemPage(QStringLiteral("This server does not take new accounts. Ask its operator for one."), 404);
      const auto parsed = parseAuthorizationRequest(request.query);
      if (const auto* error = std::get_if<AuthorizationRequestError>(&parsed)) return problemPage(error->message, 400);
      return formPage(signUp, std::get<AuthorizationRequest>(parsed));
    };
  };
  router.route("GET", QStringLiteral("/authorize"), HttpRouter::PlainHandler(showForm(false)));
  router.route("GET", QStringLiteral("/signup"), HttpRouter::PlainHandler(showForm(true)));
  // The request is moved into the coroutine's own parameter, so it stays valid across the wait for
  // the password check.
  router.route("POST", QStringLiteral("/authorize"),
               [this](HttpRequest request, std::shared_ptr<RequestScope>) { return signIn(std::move(request)); });
  router.route("POST", QStringLiteral("/signup"),
               [this](HttpRequest request, std::shared_ptr<RequestScope>) { return signUp(std::move(request)); });
  router.route("POST", QStringLiteral("/api/auth/token"),
               HttpRouter::PlainHandler([this](const HttpRequest& request) { return exchangeCode(request); }));
  router.route("GET", QStringLiteral("/privacy"), HttpRouter::PlainHandler([this](const HttpRequest&) {
                 return htmlPage(textPage(QStringLiteral("Privacy Policy"), m_policies.privacy), 200);
               }));
  router.route("GET", QStringLiteral("/terms"), HttpRouter::PlainHandler([this](const HttpRequest&) {
                 return htmlPage(textPage(QStringLiteral("Terms of Service"), m_policies.terms), 200);
               }));
}

HttpResponse AccountRoutes::formPage(bool signUp, const AuthorizationRequest& request, const QString& email,
                                     const QString& displayName, const QString& error, int status) {
  // Double-submit: the form's hidden token must match the cookie, which another site can neither
  // read nor send along (SameSite=Strict).
  const QString csrf = pkce::randomText(24);
  const AccountForm form{request, csrf, email, displayName, error, m_options.openSignUp};
  HttpResponse response = htmlPage(signUp ? signUpPage(form) : signInPage(form), status);
  response.addHeader("Set-Cookie", csrfCookie + '=' + csrf.toLatin1() + "; Path=/; HttpOnly; SameSite=Strict; Max-Age=3600");
  return response;
}

// issue() ties the code to this request's return address and challenge, which exchangeCode must
// match later. The Location header carries the code, hence no-store.
HttpResponse AccountRoutes::redirectWithNewCode(qint64 accountId, const AuthorizationRequest& request) {
  HttpResponse redirect;
  redirect.status = 302;
  redirect.addHeader("Location", redirectWithCode(request, m_codes.issue(accountId, request)));
  redirect.addHeader("Cache-Control", "no-store");
  return redirect;
}

HttpResponse AccountRoutes::tooManyAttempts(const QString& address, const QString& account) {
  // Takes the longer of the two waits; a key without recorded failures contributes 0. The header
  // gives seconds and the page whole minutes rounded up: 60 seconds reads as 1, 61 as 2.
  const int seconds = std::max(m_addressFailures.retryAfterSeconds(address), m_accountFailures.retryAfterSeconds(account));
  HttpResponse response = problemPage(
      QStringLiteral("Too many failed attempts. Please wait %1 minutes and try again.").arg((seconds + 59) / 60), 429);
  response.addHeader("Retry-After", QByteArray::number(seconds));
  return response;
}

// Made on first need and then kept. Its random password is thrown away, and signIn refuses a
// missing account whatever the comparison says.
const QByteArray& AccountRoutes::standInHash() {
  if (m_standInHash.isEmpty()) m_standInHash = hashPassword(pkce::randomText(24));
  return m_standInHash;
}

QCoro::Task<HttpResponse> AccountRoutes::signIn(HttpRequest request) {
  const QUrlQuery form = formFields(request.body);
  const auto parsed = parseAuthorizationRequest(form);
  if (const auto* error = std::get_if<AuthorizationRequestError>(&parsed)) co_return problemPage(error->message, 400);
  const AuthorizationRequest authorization = std::get<AuthorizationRequest>(parsed);
  // Comes after parsing because the fresh form needs a valid authorization request, and before the
  // limiters, so an expired form does not count as a failure.
  if (!sameSecret(cookie(request, csrfCookie), field(form, "csrf").toLatin1()))
    co_return formPage(false, authorization, field(form, "email"), {},
                       QStringLiteral("This form had expired. Please sign in again."), 403);

  // Text that is no valid address still gets a key, so such attempts are counted and take the same
  // path as an unknown account.
  const QString email = normalizedEmail(field(form, "email")).value_or(field(form, "email").trimmed().toLower());
  const QString address = addressKey(request);
  // Tested before the hash is checked, so a blocked caller costs no hashing, and even the right
  // password is refused until the wait is over.
  if (m_addressFailures.blocked(address) || m_accountFailures.blocked(email)) co_return tooManyAttempts(address, email);

  const auto account = m_store.accountByEmail(email);
  const QByteArray hash = account ? account->passwordHash : standInHash();
  const QString password = field(form, "password");
  // Argon2id takes a while and much memory on purpose: not on the thread that serves everyone.
  // Named, not a temporary of the co_await: GCC 12 mishandles those across the suspension.
  QFuture<bool> checking = QtConcurrent::run([hash, password] { return verifyPassword(hash, password); });
  const bool matches = co_await checking;
  // A missing account and a wrong password give the same text and status and count alike, so the
  // answer does not tell which of the two it was.
  if (!account || !matches) {
    m_addressFailures.recordFailure(address);
    m_accountFailures.recordFailure(email);
    co_return formPage(false, authorization, field(form, "email"), {}, wrongCredentials, 401);
  }
  // The address keeps its failures: signing in to one account does not clear the attempts made at
  // others from there.
  m_accountFailures.forget(email);
  co_return redirectWithNewCode(account->id, authorization);
}

QCoro::Task<HttpResponse> AccountRoutes::signUp(HttpRequest request) {
  if (!m_options.openSignUp)
    co_return problemPage(QStringLiteral("This server does not take new accounts. Ask its operator for one."), 404);
  const QUrlQuery form = formFields(request.body);
  const auto parsed = parseAuthorizationRequest(form);
  if (const auto* error = std::get_if<AuthorizationRequestError>(&parsed)) co_return problemPage(error->message, 400);
  const AuthorizationRequest authorization = std::get<AuthorizationRequest>(parsed);
  const QString typedEmail = field(form, "email");
  const QString name = field(form, "name");
  // Shows the form again with what was typed. It captures by reference, which holds across the
  // wait because those locals live in the coroutine's frame.
  const auto again = [&](const QString& error, int status) {
    return formPage(true, authorization, typedEmail, name, error, status);
  };
  if (!sameSecret(cookie(request, csrfCookie), field(form, "csrf").toLatin1()))
    co_return again(QStringLiteral("This form had expired. Please try again."), 403);
  const QString address = addressKey(request);
  // No account exists yet to count against, so the address limit alone applies.
  if (m_addressFailures.blocked(address)) co_return tooManyAttempts(address, {});

  const auto email = normalizedEmail(typedEmail);
  if (!email) co_return again(QStringLiteral("Please enter a valid email address."), 400);
  if (const QString problem = displayNameProblem(name); !problem.isEmpty()) co_return again(problem, 400);
  const QString password = field(form, "password");
  if (const QString problem = passwordProblem(password); !problem.isEmpty()) co_return again(problem, 400);
  if (m_store.accountByEmail(*email)) {
    // Probing which addresses have accounts counts as a failed attempt.
    m_addressFailures.recordFailure(address);
    co_return again(QStringLiteral("An account for this email address exists already. Sign in instead."), 409);
  }
  QFuture<QByteArray> hashing = QtConcurrent::run([password] { return hashPassword(password); });
  const QByteArray hash = co_await hashing;
  // Asked a second time because another sign-up for the same address may have finished during the
  // hashing. Nothing suspends between this test and addAccount, so keep the two together.
  if (m_store.accountByEmail(*email))
    co_return again(QStringLiteral("An account for this email address exists already. Sign in instead."), 409);
  const qint64 id = m_store.addAccount(*email, name.trimmed(), hash);
  co_return redirectWithNewCode(id, authorization);
}

// Shares the address count with the forms: wrong codes and wrong passwords from one address add up
// to the same 20.
HttpResponse AccountRoutes::exchangeCode(const HttpRequest& request) {
  const QString address = addressKey(request);
  if (m_addressFailures.blocked(address)) {
    HttpResponse refused = HttpResponse::error(429, QStringLiteral("Too many failed attempts. Please wait and try again."));
    refused.addHeader("Retry-After", QByteArray::number(m_addressFailures.retryAfterSeconds(address)));
    return refused;
  }
  // A body that is not a JSON object becomes an empty object, so its fields read as empty texts
  // and the grant type check refuses it.
  const QJsonObject body = QJsonDocument::fromJson(request.body).object();
  const auto text = [&](const char* name) { return body.value(QString::fromLatin1(name)).toString(); };
  if (text("grant_type") != QLatin1String("authorization_code"))
    return HttpResponse::error(400, QStringLiteral("Only \"grant_type\": \"authorization_code\" is offered."));
  // redeem() uses the code up even when the verifier or return address is wrong, so the app must
  // start a new sign-in after a failure here.
  const auto accountId = m_codes.redeem(text("code"), text("code_verifier"), text("redirect_uri"));
  if (!accountId) {
    m_addressFailures.recordFailure(address);
    return HttpResponse::error(400, QStringLiteral("The sign-in code is not valid, has expired or was used already."));
  }
  const QString token = m_store.openSession(*accountId);
  const auto owner = m_store.ownerOf(token);
  // The account may have been removed between the issue of the code and this exchange.
  if (!owner) return HttpResponse::error(400, QStringLiteral("The account no longer exists."));
  // The id goes out as text because a JSON number read as a double loses digits above 2^53.
  HttpResponse response = HttpResponse::json(QJsonObject{
      {QStringLiteral("token"), token},
      {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), QString::number(*owner->accountId)},
                                           {QStringLiteral("email"), owner->email},
                                           {QStringLiteral("name"), owner->name}}}});
  response.addHeader("Cache-Control", "no-store");
  return response;
}

}  // namespace kav::server
