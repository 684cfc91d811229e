// Accounts on the server without HTTP: the store, the password hashes, the PKCE codes, the
// attempt limits and the pages.
#include "core/api/pkce.h"
#include "server/accounts/account_pages.h"
#include "server/accounts/account_rules.h"
#include "server/accounts/authorization.h"
#include "server/accounts/password_hash.h"
#include "server/server_store.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <variant>

namespace kav::server {
namespace {

// A verifier of the shortest allowed length and its S256 challenge, worked out with Python's
// hashlib and base64.
const QString knownVerifier = QStringLiteral("dBjftJeZ4CVP-mJ92K1mZm8mLGJM6-Mb0oDLZ4gGsgd");
// A SHA-256 digest of 32 bytes in base64url without padding is 43 characters, so dropping one
// character below makes a malformed challenge.
const QString knownChallenge = QStringLiteral("nWWr0wXT01rsLViPTnAvK50-Wr9-0NAvqh1tBsg1TE4");

// Time in milliseconds that moves when a test changes it, so lifetimes and windows are checked to
// the millisecond without waiting.
struct ManualClock {
  qint64 now = 1000;
  MonotonicClock clock() {
    // The function reads this object at every call, so the clock must stay in place and outlive
    // whatever was given it.
    return [this] { return now; };
  }
};

TEST(ServerAccounts, PasswordsAreArgon2idHashesThatOnlyTheirPasswordMatches) {
  const QByteArray hash = hashPassword(QStringLiteral("correct horse"));
  // The encoded form names its algorithm and carries the salt, so checking a password needs
  // nothing but this string.
  EXPECT_TRUE(hash.startsWith("$argon2id$"));
  EXPECT_FALSE(hash.contains("correct horse"));
  EXPECT_NE(hash, hashPassword(QStringLiteral("correct horse")));  // salted
  EXPECT_TRUE(verifyPassword(hash, QStringLiteral("correct horse")));
  EXPECT_FALSE(verifyPassword(hash, QStringLiteral("correct hors")));
  // An empty hash matches no password, not even the empty one.
  EXPECT_FALSE(verifyPassword(QByteArray(), QStringLiteral("")));
  // A hash that cannot be parsed counts as a mismatch and does not raise an error.
  EXPECT_FALSE(verifyPassword("$argon2id$garbage", QStringLiteral("correct horse")));
}

TEST(ServerAccounts, EmailsNamesAndPasswordsAreChecked) {
  // Trimmed and lowercased, so that spelling variants of an address lead to the same account.
  EXPECT_EQ(normalizedEmail(QStringLiteral("  Ann@Example.COM ")), QStringLiteral("ann@example.com"));
  // The list covers a missing local part, a missing domain, a domain without a dot, a second @ and
  // a space inside.
  for (const char* bad : {"", "ann", "@example.com", "ann@", "ann@example", "a@b@c.d", "an n@example.com"})
    EXPECT_FALSE(normalizedEmail(QString::fromLatin1(bad))) << bad;
  // The problem functions return a text to show, and an empty text means accepted. Seven
  // characters are too few and eight are enough.
  EXPECT_TRUE(passwordProblem(QStringLiteral("1234567")).size() > 0);
  EXPECT_TRUE(passwordProblem(QStringLiteral("12345678")).isEmpty());
  EXPECT_FALSE(displayNameProblem(QStringLiteral("  ")).isEmpty());
  EXPECT_FALSE(displayNameProblem(QString(101, QLatin1Char('a'))).isEmpty());
  EXPECT_TRUE(displayNameProblem(QStringLiteral("Ann Lee")).isEmpty());
}

TEST(ServerAccounts, AFirstVersionDatabaseGainsAccountsAndKeepsItsTokens) {
  QTemporaryDir folder;
  {
    // What the first schema looked like on disk.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
    // The store is given just the folder, so the file must have the name it looks for there.
    db.setDatabaseName(folder.filePath(QStringLiteral("server.sqlite")));
    ASSERT_TRUE(db.open());
    QSqlQuery query(db);
    ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE tokens (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, "
                                          "token_hash BLOB NOT NULL UNIQUE, created_at INTEGER NOT NULL)")));
    ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE export_records (id INTEGER PRIMARY KEY, owner_id INTEGER NOT NULL "
                                          "REFERENCES tokens(id) ON DELETE CASCADE, preset_id TEXT NOT NULL, duration "
                                          "INTEGER NOT NULL, created_at INTEGER NOT NULL)")));
    ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE promotion_counts (promotion_id TEXT NOT NULL, type TEXT NOT NULL, "
                                          "count INTEGER NOT NULL, PRIMARY KEY (promotion_id, type))")));
    // This row has to survive the upgrade; its owner table is one that export_records refers to.
    ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO tokens (name, token_hash, created_at) VALUES ('old', x'00', 1)")));
    // SQLite leaves this number to the application. Here it marks the file as holding the first
    // schema.
    ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA user_version = 1")));
    db.close();
  }
  // The connection may be removed only after the database and query objects are gone, which is why
  // they live in the inner block.
  QSqlDatabase::removeDatabase(QStringLiteral("v1"));
  ServerStore store(folder.path());
  ASSERT_EQ(store.tokens().size(), 1);
  EXPECT_EQ(store.tokens().first().name, QStringLiteral("old"));
  // No accounts table was created above, so a valid id shows that opening the store added it.
  EXPECT_GT(store.addAccount(QStringLiteral("ann@example.com"), QStringLiteral("Ann"), "h"), 0);
}

TEST(ServerAccounts, PkceChallengeIsTheS256OfTheVerifier) {
  EXPECT_EQ(pkce::challengeFor(knownVerifier), knownChallenge);
  EXPECT_TRUE(pkce::isVerifier(knownVerifier));
  // Verifiers have 43 to 128 characters: 42 and 129 lie just outside. The last case has a valid
  // length but contains a plus sign, which is not in the allowed set.
  EXPECT_FALSE(pkce::isVerifier(knownVerifier.left(42)));
  EXPECT_FALSE(pkce::isVerifier(QString(129, QLatin1Char('a'))));
  EXPECT_FALSE(pkce::isVerifier(knownVerifier.left(42) + QLatin1Char('+')));
}

TEST(ServerAccounts, OnlyLoopbackCallbacksAreRedirects) {
  // Any port is accepted, since a desktop client listens on whichever one it gets.
  for (const char* good : {"http://127.0.0.1:49152/callback", "http://[::1]:8/callback"})
    EXPECT_TRUE(isLoopbackRedirect(QString::fromLatin1(good))) << good;
  // Scheme, literal address, port and path must all fit, with nothing added. A missing port and
  // port 0 are refused, and so is the name localhost. The host has to be compared whole, because
  // one of these merely begins with 127.0.0.1.
  for (const char* bad : {"https://127.0.0.1:49152/callback", "http://localhost:49152/callback",
                          "http://127.0.0.1/callback", "http://127.0.0.1:49152/callback/", "http://127.0.0.1:49152/other",
                          "http://127.0.0.1:49152/callback?x=1", "http://127.0.0.1:49152/callback#f",
                          "http://user@127.0.0.1:49152/callback", "http://127.0.0.2:49152/callback",
                          "http://127.0.0.1.evil.example:80/callback", "http://[::2]:80/callback", "kavendum://callback",
                          "http://127.0.0.1:0/callback", ""})
    EXPECT_FALSE(isLoopbackRedirect(QString::fromLatin1(bad))) << bad;
}

// Takes every field as an argument, so that a case can spoil one and leave the others valid.
QUrlQuery requestQuery(const QString& redirect, const QString& method, const QString& challenge, const QString& state,
                       const QString& responseType = QStringLiteral("code")) {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("response_type"), responseType);
  query.addQueryItem(QStringLiteral("redirect_uri"), redirect);
  query.addQueryItem(QStringLiteral("state"), state);
  query.addQueryItem(QStringLiteral("code_challenge"), challenge);
  query.addQueryItem(QStringLiteral("code_challenge_method"), method);
  return query;
}

TEST(ServerAccounts, AuthorizationRequestsNeedS256AStateAndALoopbackRedirect) {
  const QString redirect = QStringLiteral("http://127.0.0.1:5000/callback");
  const auto good = parseAuthorizationRequest(requestQuery(redirect, "S256", knownChallenge, "abc"));
  ASSERT_TRUE(std::holds_alternative<AuthorizationRequest>(good));
  EXPECT_EQ(std::get<AuthorizationRequest>(good), (AuthorizationRequest{redirect, "abc", knownChallenge}));
  // Round trip through the form's fields.
  EXPECT_EQ(std::get<AuthorizationRequest>(parseAuthorizationRequest(authorizationQuery(std::get<AuthorizationRequest>(good)))),
            std::get<AuthorizationRequest>(good));
  // Each entry differs from the good request in one field, so a refusal has a single cause:
  // method, challenge length, empty state, space in the state, redirect, response type.
  const QUrlQuery bad[] = {
      requestQuery(redirect, "plain", knownChallenge, "abc"),
      requestQuery(redirect, "S256", knownChallenge.left(42), "abc"),
      requestQuery(redirect, "S256", knownChallenge, ""),
      requestQuery(redirect, "S256", knownChallenge, "a b"),
      requestQuery(QStringLiteral("http://example.com:80/callback"), "S256", knownChallenge, "abc"),
      requestQuery(redirect, "S256", knownChallenge, "abc", "token"),
  };
  for (const QUrlQuery& query : bad)
    EXPECT_TRUE(std::holds_alternative<AuthorizationRequestError>(parseAuthorizationRequest(query))) << query.toString().toStdString();
}

TEST(ServerAccounts, CodesRedeemOnceForTheirVerifierAndRedirectWithinTheirLifetime) {
  ManualClock time;
  // Codes last 60 seconds, measured on the manual clock.
  AuthorizationCodes codes(time.clock(), std::chrono::seconds(60));
  const AuthorizationRequest request{QStringLiteral("http://127.0.0.1:5000/callback"), QStringLiteral("s"), knownChallenge};

  // The number stands for the account; redeeming the code gives it back.
  const QString code = codes.issue(7, request);
  EXPECT_EQ(codes.redeem(code, knownVerifier, request.redirectUri), 7);
  EXPECT_FALSE(codes.redeem(code, knownVerifier, request.redirectUri)) << "replayed";

  struct Case {
    const char* what;
    QString verifier;
    QString redirect;
    qint64 advanceMs;
  };
  // The wrong verifiers are well formed, 43 and 47 characters long, so it is the comparison with
  // the challenge that refuses them and not the length check.
  const Case refused[] = {
      {"another verifier", QString(knownVerifier).replace(0, 1, QLatin1Char('e')), request.redirectUri, 0},
      {"the challenge as verifier", knownChallenge + QStringLiteral("aaaa"), request.redirectUri, 0},
      {"another redirect", knownVerifier, QStringLiteral("http://127.0.0.1:5001/callback"), 0},
      {"expired", knownVerifier, request.redirectUri, 60'000},
  };
  for (const Case& c : refused) {
    // A fresh code for each case, because the previous one was spent by its failed try.
    const QString issued = codes.issue(7, request);
    // Waiting exactly 60'000 ms is already too late: the lifetime excludes its last instant.
    time.now += c.advanceMs;
    EXPECT_FALSE(codes.redeem(issued, c.verifier, c.redirect)) << c.what;
    // A failed try spends the code: the right verifier cannot follow it.
    EXPECT_FALSE(codes.redeem(issued, knownVerifier, request.redirectUri)) << c.what;
  }
  EXPECT_FALSE(codes.redeem(QStringLiteral("made-up"), knownVerifier, request.redirectUri));
  // Time passes before the code is issued as well, which shows that its age counts from issuing.
  // One millisecond short of the lifetime it still redeems.
  time.now += 59'999;
  const QString late = codes.issue(8, request);
  time.now += 59'999;
  EXPECT_EQ(codes.redeem(late, knownVerifier, request.redirectUri), 8);
}

TEST(ServerAccounts, RedirectCarriesTheCodeAndTheStateEncoded) {
  const AuthorizationRequest request{QStringLiteral("http://[::1]:5000/callback"), QStringLiteral("a&b=c"), knownChallenge};
  // Unencoded, the & and = in the state would split it into further parameters and the client
  // could not match it with what it sent. The brackets of the IPv6 host stay as they are.
  EXPECT_EQ(redirectWithCode(request, QStringLiteral("xyz")), QByteArray("http://[::1]:5000/callback?code=xyz&state=a%26b%3Dc"));
}

TEST(ServerAccounts, FailuresBlockAKeyUntilTheyLeaveTheWindow) {
  ManualClock time;
  AttemptLimiter limiter(3, std::chrono::minutes(1), time.clock());
  // Failures are recorded at 1000, 2000 and 3000 ms. The check before each one shows that two
  // failures do not block yet.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(limiter.blocked(QStringLiteral("ann")));
    limiter.recordFailure(QStringLiteral("ann"));
    time.now += 1000;
  }
  EXPECT_TRUE(limiter.blocked(QStringLiteral("ann")));
  EXPECT_FALSE(limiter.blocked(QStringLiteral("ben")));
  // The oldest failure leaves the window at 1000 + 60'000 = 61'000 ms, and the clock stands at
  // 4000, so 57 seconds remain.
  EXPECT_EQ(limiter.retryAfterSeconds(QStringLiteral("ann")), 57);
  // At exactly 61'000 the first failure no longer counts, and the two left are below the limit of
  // three.
  time.now += 57'000;
  EXPECT_FALSE(limiter.blocked(QStringLiteral("ann")));
  // Together with the two still in the window this makes four, so without forget the key would be
  // blocked again.
  limiter.recordFailure(QStringLiteral("ann"));
  limiter.recordFailure(QStringLiteral("ann"));
  limiter.forget(QStringLiteral("ann"));
  EXPECT_FALSE(limiter.blocked(QStringLiteral("ann")));
}

TEST(ServerAccounts, PagesEscapeWhatTheyShowAndCarryTheRequest) {
  // The state would close a quoted attribute and open a tag if it were written into the form
  // unescaped.
  const AuthorizationRequest request{QStringLiteral("http://127.0.0.1:5000/callback"), QStringLiteral("\"><script>"),
                                     knownChallenge};
  // In order: the request, the CSRF token, the email, the display name, the message and whether
  // signing up is offered. The three texts carry markup, so a field written out raw is noticed.
  const AccountForm form{request, QStringLiteral("csrf123"), QStringLiteral("<b>@x.y"), QStringLiteral("<i>"),
                         QStringLiteral("Wrong <email>"), true};
  const QByteArray signIn = signInPage(form);
  EXPECT_FALSE(signIn.contains("<script>"));
  EXPECT_FALSE(signIn.contains("<b>@"));
  EXPECT_TRUE(signIn.contains("Wrong &lt;email&gt;"));
  EXPECT_TRUE(signIn.contains("name=\"csrf\" value=\"csrf123\""));
  // The form sends the request's fields along, so the sign-in that follows still knows which
  // challenge the code belongs to.
  EXPECT_TRUE(signIn.contains("name=\"code_challenge\" value=\"" + knownChallenge.toLatin1() + '"'));
  EXPECT_TRUE(signIn.contains("href=\"/signup?"));
  EXPECT_FALSE(signIn.contains("<script"));
  // With the last flag off, the page must not mention the sign-up address at all.
  EXPECT_FALSE(signInPage(AccountForm{request, {}, {}, {}, {}, false}).contains("/signup"));
  const QByteArray signUp = signUpPage(form);
  EXPECT_TRUE(signUp.contains("action=\"/signup\""));
  EXPECT_FALSE(signUp.contains("<i>"));
  const QByteArray policy = textPage(QStringLiteral("Terms"), QStringLiteral("One <p>\n\nTwo"));
  // A blank line in the text starts a new paragraph, while a tag typed into it is shown as text.
  EXPECT_TRUE(policy.contains("<p>One &lt;p&gt;</p><p>Two</p>"));
}

}  // namespace
}  // namespace kav::server
