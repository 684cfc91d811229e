// Signing in from the app against the real kavendum-server on loopback: the app's sign-in flow,
// API client and credential store; the test plays the browser, reading the pages and posting
// their forms itself.
#include <QJsonDocument>
#include <QJsonObject>

#include "server_test_support.h"

#include "core/api/api_client.h"
#include "core/auth/auth_controller.h"
#include "core/auth/auth_repository.h"
#include "core/auth/keychain_jobs.h"
#include "core/auth/sign_in_flow.h"
#include "core/auth/token_storage.h"
#include "support/await_task.h"
#include "support/fake_url_opener.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

namespace kav::test {
namespace {

const QString annEmail = QStringLiteral("ann@example.com");
const QString annPassword = QStringLiteral("correct horse battery");

// What the browser sees of one page: its status, its form's fields and the CSRF cookie.
struct Page {
  HttpAnswer answer;
  QUrlQuery fields;
  QByteArray cookie;
};

Page openPage(const QUrl& url) {
  Page page{httpCall("GET", url), {}, {}};
  static const QRegularExpression hidden(QStringLiteral(R"re(<input type="hidden" name="([^"]+)" value="([^"]*)">)re"));
  for (auto match = hidden.globalMatch(QString::fromUtf8(page.answer.body)); match.hasNext();) {
    const auto found = match.next();
    // The page escapes what it shows; these values only ever hold &quot; &amp; &lt; &gt;.
    QString value = found.captured(2);
    value.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">")).replace(QLatin1String("&amp;"), QLatin1String("&"));
    page.fields.addQueryItem(found.captured(1), value);
  }
  const QByteArray setCookie = page.answer.header("Set-Cookie");
  page.cookie = setCookie.left(setCookie.indexOf(';'));
  return page;
}

QByteArray formBody(QUrlQuery fields, const QList<QPair<QString, QString>>& typed) {
  for (const auto& [name, value] : typed) fields.addQueryItem(name, value);
  QByteArray body;
  for (const auto& [name, value] : fields.queryItems(QUrl::FullyDecoded))
    body += (body.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
  return body;
}

HttpAnswer postForm(const QUrl& url, const Page& page, const QList<QPair<QString, QString>>& typed, bool withCookie = true) {
  QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "application/x-www-form-urlencoded"}};
  if (withCookie) headers.append({"Cookie", page.cookie});
  return httpCall("POST", url, formBody(page.fields, typed), headers);
}

class SignInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    service = QStringLiteral("KavendumSignInTest-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    if (awaitTask(keychain::write(service, QStringLiteral("probe"), QStringLiteral("1"))) != QKeychain::NoError)
      GTEST_SKIP() << "No Secret Service on the session bus; run inside scripts/test-env.sh";
    awaitTask(keychain::remove(service, QStringLiteral("probe")));
    ASSERT_TRUE(server.running()) << server.errors().toStdString();
    api = std::make_unique<ApiClient>(ApiClientConfig{.baseUrl = server.base()});
    tokens = std::make_unique<TokenStorage>(service);
    repository = std::make_unique<AuthRepository>(*api, *tokens);
    flow = std::make_unique<SignInFlow>(*api, browser);
    controller = std::make_unique<AuthController>(*repository, flow.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->state().isLoading(); }, 10'000));
  }
  void TearDown() override {
    if (tokens) awaitTask(tokens->clearAll());
  }

  // Starts a sign-in from the app and opens the page the app gave the browser.
  Page startSignIn(bool createAccount) {
    const int before = browser.opened().size();
    controller->signIn(createAccount);
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser.opened().size() > before; }, 10'000));
    EXPECT_TRUE(controller->viewState().signingIn);
    return openPage(browser.opened().last());
  }
  // The browser follows the server's redirect to the app's loopback callback.
  HttpAnswer followToApp(const HttpAnswer& redirect) {
    EXPECT_EQ(redirect.status, 302) << redirect.body.toStdString();
    return httpCall("GET", QUrl(QString::fromLatin1(redirect.header("Location"))));
  }
  void waitUntilSignInEnds() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->signingIn(); }, 20'000));
  }
  std::optional<QString> storedToken() { return awaitTask(tokens->readToken()); }
  HttpAnswer me(const QString& token) {
    return httpCall("GET", server.url(QStringLiteral("/api/auth/me")), {}, {{"Authorization", "Bearer " + token.toUtf8()}});
  }
  void addAnn() {
    QProcess add;
    add.start(QStringLiteral(KAV_SERVER_PROGRAM),
              {QStringLiteral("--data"), server.dataFolder(), QStringLiteral("account"), QStringLiteral("add"), annEmail,
               QStringLiteral("Ann Lee")});
    add.write(annPassword.toUtf8() + '\n');
    add.closeWriteChannel();
    ASSERT_TRUE(add.waitForFinished(30'000));
    ASSERT_EQ(add.exitCode(), 0) << add.readAllStandardError().toStdString();
  }

  ServerProcess server{{QStringLiteral("--open-signup")}};
  QString service;
  FakeUrlOpener browser;
  std::unique_ptr<ApiClient> api;
  std::unique_ptr<TokenStorage> tokens;
  std::unique_ptr<AuthRepository> repository;
  std::unique_ptr<SignInFlow> flow;
  std::unique_ptr<AuthController> controller;
};

TEST_F(SignInTest, ANewUserCreatesAnAccountSignsOutSignsInAgainAndDeletesIt) {
  Page signUp = startSignIn(true);
  ASSERT_EQ(signUp.answer.status, 200) << signUp.answer.body.toStdString();
  EXPECT_TRUE(browser.opened().last().path() == QLatin1String("/signup"));
  const QString redirect = signUp.fields.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded);
  EXPECT_TRUE(redirect.startsWith(QLatin1String("http://127.0.0.1:")) && redirect.endsWith(QLatin1String("/callback")));
  EXPECT_EQ(signUp.fields.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));

  const HttpAnswer callback = followToApp(postForm(
      server.url(QStringLiteral("/signup")), signUp,
      {{QStringLiteral("name"), QStringLiteral("Ann Lee")}, {QStringLiteral("email"), QStringLiteral(" Ann@Example.com")},
       {QStringLiteral("password"), annPassword}}));
  EXPECT_EQ(callback.status, 200);
  EXPECT_TRUE(callback.body.contains("You are signed in"));
  waitUntilSignInEnds();
  ASSERT_TRUE(controller->signedIn()) << controller->viewState().signInMessage.toStdString();
  EXPECT_EQ(controller->viewState().displayName, QStringLiteral("Ann Lee"));
  EXPECT_EQ(controller->viewState().email, annEmail);
  const auto token = storedToken();
  ASSERT_TRUE(token);
  EXPECT_EQ(*token, controller->currentSession()->token);
  const QJsonObject user = QJsonDocument::fromJson(me(*token).body).object().value(QStringLiteral("user")).toObject();
  EXPECT_EQ(user.value(QStringLiteral("email")).toString(), annEmail);
  EXPECT_EQ(user.value(QStringLiteral("name")).toString(), QStringLiteral("Ann Lee"));

  // A callback once nothing waits for it: the port is closed, the session stays as it is.
  EXPECT_EQ(httpCall("GET", QUrl(redirect + QStringLiteral("?code=x&state=y"))).status, 0);
  EXPECT_TRUE(controller->signedIn());

  // A restart restores the stored session.
  AuthController restarted(*repository);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !restarted.state().isLoading(); }, 10'000));
  EXPECT_TRUE(restarted.signedIn());
  EXPECT_EQ(restarted.viewState().displayName, QStringLiteral("Ann Lee"));

  awaitTask(controller->signOut());
  EXPECT_FALSE(controller->signedIn());
  EXPECT_FALSE(storedToken());

  Page signIn = startSignIn(false);
  ASSERT_EQ(signIn.answer.status, 200);
  EXPECT_TRUE(signIn.answer.body.contains("href=\"/signup?")) << "sign-up is offered when open";
  followToApp(postForm(server.url(QStringLiteral("/authorize")), signIn,
                       {{QStringLiteral("email"), annEmail}, {QStringLiteral("password"), annPassword}}));
  waitUntilSignInEnds();
  ASSERT_TRUE(controller->signedIn());
  const QString second = controller->currentSession()->token;
  EXPECT_NE(second, *token);

  awaitTask(controller->deleteAccount());
  EXPECT_FALSE(controller->signedIn());
  EXPECT_FALSE(storedToken());
  EXPECT_EQ(me(second).status, 401);
  EXPECT_EQ(me(*token).status, 401) << "every session of the account goes with it";
  Page again = startSignIn(false);
  const HttpAnswer refused = postForm(server.url(QStringLiteral("/authorize")), again,
                                      {{QStringLiteral("email"), annEmail}, {QStringLiteral("password"), annPassword}});
  EXPECT_EQ(refused.status, 401);
  controller->cancelSignIn();
  waitUntilSignInEnds();
}

TEST_F(SignInTest, AWrongPasswordStaysOnThePageAndCancelLeavesTheAppSignedOut) {
  addAnn();
  Page page = startSignIn(false);
  const HttpAnswer wrong = postForm(server.url(QStringLiteral("/authorize")), page,
                                    {{QStringLiteral("email"), annEmail}, {QStringLiteral("password"), QStringLiteral("nope-nope")}});
  EXPECT_EQ(wrong.status, 401);
  EXPECT_TRUE(wrong.body.contains("Wrong email or password."));
  EXPECT_TRUE(wrong.header("Location").isEmpty());
  EXPECT_TRUE(controller->viewState().signingIn);

  // Without the cookie the form is refused whatever it holds.
  const HttpAnswer forged = postForm(server.url(QStringLiteral("/authorize")), page,
                                     {{QStringLiteral("email"), annEmail}, {QStringLiteral("password"), annPassword}}, false);
  EXPECT_EQ(forged.status, 403);
  EXPECT_TRUE(forged.header("Location").isEmpty());

  controller->cancelSignIn();
  waitUntilSignInEnds();
  EXPECT_FALSE(controller->signedIn());
  EXPECT_EQ(controller->viewState().signInMessage, SignInFlow::cancelledMessage);
  EXPECT_FALSE(storedToken());
}

TEST_F(SignInTest, ACallbackWithAnotherStateIsIgnoredAndTheRightOneStillSignsIn) {
  addAnn();
  Page page = startSignIn(false);
  const HttpAnswer redirect = postForm(server.url(QStringLiteral("/authorize")), page,
                                       {{QStringLiteral("email"), annEmail}, {QStringLiteral("password"), annPassword}});
  ASSERT_EQ(redirect.status, 302);
  QUrl location(QString::fromLatin1(redirect.header("Location")));
  QUrlQuery query(location);
  const QString state = query.queryItemValue(QStringLiteral("state"));
  EXPECT_EQ(state, page.fields.queryItemValue(QStringLiteral("state")));
  query.removeAllQueryItems(QStringLiteral("state"));
  query.addQueryItem(QStringLiteral("state"), QStringLiteral("forged"));
  QUrl forged = location;
  forged.setQuery(query);
  EXPECT_EQ(httpCall("GET", forged).status, 400);
  QUrl other = location;
  other.setPath(QStringLiteral("/elsewhere"));
  EXPECT_EQ(httpCall("GET", other).status, 404);
  EXPECT_TRUE(controller->viewState().signingIn);

  EXPECT_EQ(httpCall("GET", location).status, 200);
  waitUntilSignInEnds();
  EXPECT_TRUE(controller->signedIn());
}

TEST_F(SignInTest, ACodeTakenWithAnotherVerifierIsSpentAndTheAppStaysSignedOut) {
  addAnn();
  Page page = startSignIn(false);
  const HttpAnswer redirect = postForm(server.url(QStringLiteral("/authorize")), page,
                                       {{QStringLiteral("email"), annEmail}, {QStringLiteral("password"), annPassword}});
  const QUrl location(QString::fromLatin1(redirect.header("Location")));
  const QString code = QUrlQuery(location).queryItemValue(QStringLiteral("code"));
  // Someone who caught the code but not the verifier.
  const QByteArray steal = QJsonDocument(QJsonObject{{"grant_type", "authorization_code"}, {"code", code},
                                                     {"code_verifier", SignInRequest::generate().verifier},
                                                     {"redirect_uri", location.adjusted(QUrl::RemoveQuery).toString()}})
                               .toJson(QJsonDocument::Compact);
  const HttpAnswer stolen = httpCall("POST", server.url(QStringLiteral("/api/auth/token")), steal);
  EXPECT_EQ(stolen.status, 400);
  EXPECT_FALSE(stolen.body.contains("token\""));

  httpCall("GET", location);
  waitUntilSignInEnds();
  EXPECT_FALSE(controller->signedIn());
  EXPECT_EQ(controller->viewState().signInMessage, SignInFlow::exchangeMessage);
}

// The test as its own native client, to see the code exchange's rules from outside.
TEST_F(SignInTest, CodesAreSingleUseAndBoundToTheVerifierAndRedirect) {
  addAnn();
  const SignInRequest request = SignInRequest::generate();
  const QString redirect = QStringLiteral("http://127.0.0.1:9/callback");
  Page page = openPage(request.pageUrl(*api, false, redirect));
  ASSERT_EQ(page.answer.status, 200);
  const HttpAnswer redirected = postForm(server.url(QStringLiteral("/authorize")), page,
                                         {{QStringLiteral("email"), annEmail}, {QStringLiteral("password"), annPassword}});
  ASSERT_EQ(redirected.status, 302);
  const QUrl location(QString::fromLatin1(redirected.header("Location")));
  EXPECT_EQ(location.adjusted(QUrl::RemoveQuery).toString(), redirect);
  const QString code = QUrlQuery(location).queryItemValue(QStringLiteral("code"));
  const auto exchange = [&](const QString& verifier, const QString& to) {
    return httpCall("POST", server.url(QStringLiteral("/api/auth/token")),
                    QJsonDocument(QJsonObject{{"grant_type", "authorization_code"}, {"code", code}, {"code_verifier", verifier},
                                              {"redirect_uri", to}})
                        .toJson(QJsonDocument::Compact));
  };
  const HttpAnswer granted = exchange(request.verifier, redirect);
  ASSERT_EQ(granted.status, 200) << granted.body.toStdString();
  EXPECT_EQ(me(QJsonDocument::fromJson(granted.body).object().value("token").toString()).status, 200);
  EXPECT_EQ(exchange(request.verifier, redirect).status, 400) << "replayed";

  // Requests the server refuses to act on, without sending the browser anywhere.
  const auto refusedPage = [&](const QString& path, const QString& key, const QString& value) {
    QUrl url = request.pageUrl(*api, false, redirect);
    url.setPath(path);
    QUrlQuery query(url);
    query.removeAllQueryItems(key);
    query.addQueryItem(key, value);
    url.setQuery(query);
    return httpCall("GET", url);
  };
  for (const auto& [key, value] : {std::pair{"redirect_uri", "http://evil.example:80/callback"},
                                   std::pair{"redirect_uri", "http://localhost:9/callback"},
                                   std::pair{"code_challenge_method", "plain"}, std::pair{"code_challenge", "short"},
                                   std::pair{"state", ""}}) {
    const HttpAnswer refused = refusedPage(QStringLiteral("/authorize"), QString::fromLatin1(key), QString::fromLatin1(value));
    EXPECT_EQ(refused.status, 400) << key << "=" << value;
    EXPECT_TRUE(refused.header("Location").isEmpty());
  }
}

TEST_F(SignInTest, FailedAttemptsAreLimitedPerAccount) {
  addAnn();
  Page page = startSignIn(false);
  for (int attempt = 0; attempt < 5; ++attempt)
    EXPECT_EQ(postForm(server.url(QStringLiteral("/authorize")), page,
                       {{QStringLiteral("email"), annEmail}, {QStringLiteral("password"), QStringLiteral("wrong-%1").arg(attempt)}})
                  .status,
              401);
  // Now even the right password waits.
  const HttpAnswer limited = postForm(server.url(QStringLiteral("/authorize")), page,
                                      {{QStringLiteral("email"), annEmail}, {QStringLiteral("password"), annPassword}});
  EXPECT_EQ(limited.status, 429);
  EXPECT_GT(limited.header("Retry-After").toInt(), 0);
  EXPECT_TRUE(limited.header("Location").isEmpty());
  controller->cancelSignIn();
  waitUntilSignInEnds();
  EXPECT_FALSE(controller->signedIn());
}

TEST_F(SignInTest, NoAnswerFromTheBrowserTimesOut) {
  SignInFlow hasty(*api, browser, std::chrono::milliseconds(300));
  AuthController impatient(*repository, &hasty);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !impatient.state().isLoading(); }, 10'000));
  impatient.signIn(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !impatient.signingIn(); }, 20'000));
  EXPECT_FALSE(impatient.signedIn());
  EXPECT_EQ(impatient.viewState().signInMessage, SignInFlow::timedOutMessage);
}

TEST(ServerAccountPages, PoliciesComeFromTheOperatorsFilesOrAPlainDefault) {
  QTemporaryDir folder;
  QFile terms(folder.filePath(QStringLiteral("terms.txt")));
  ASSERT_TRUE(terms.open(QIODevice::WriteOnly));
  terms.write("Be <kind>.\n\nThat is all.");
  terms.close();
  QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
  QFile::setPermissions(terms.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  ServerProcess server({QStringLiteral("--terms-file"), terms.fileName()});
  ASSERT_TRUE(server.running()) << server.errors().toStdString();
  const HttpAnswer termsPage = httpCall("GET", server.url(QStringLiteral("/terms")));
  EXPECT_EQ(termsPage.status, 200);
  EXPECT_TRUE(termsPage.header("Content-Type").startsWith("text/html"));
  EXPECT_TRUE(termsPage.body.contains("<p>Be &lt;kind&gt;.</p><p>That is all.</p>"));
  const HttpAnswer privacy = httpCall("GET", server.url(QStringLiteral("/privacy")));
  EXPECT_EQ(privacy.status, 200);
  EXPECT_TRUE(privacy.body.contains("Privacy Policy"));
  // Sign-up is closed unless the operator opens it.
  EXPECT_EQ(httpCall("GET", server.url(QStringLiteral("/signup"))).status, 404);
}

TEST(ServerAccountCommands, OperatorsAddListAndRemoveAccounts) {
  QTemporaryDir folder;
  openToServer(folder);
  const QString data = folder.filePath(QStringLiteral("data"));
  const auto add = [&](const QString& email, const QByteArray& password) {
    QProcess process;
    process.start(QStringLiteral(KAV_SERVER_PROGRAM),
                  {QStringLiteral("--data"), data, QStringLiteral("account"), QStringLiteral("add"), email, QStringLiteral("Ann")});
    process.write(password + '\n');
    process.closeWriteChannel();
    process.waitForFinished(30'000);
    return process.exitCode();
  };
  EXPECT_EQ(add(QStringLiteral("Ann@Example.com"), "long enough"), 0);
  EXPECT_NE(add(QStringLiteral("ann@example.com"), "long enough"), 0) << "taken";
  EXPECT_NE(add(QStringLiteral("not-an-address"), "long enough"), 0);
  EXPECT_NE(add(QStringLiteral("ben@example.com"), "short"), 0);
  const auto [listed, listing] = serverCommand({QStringLiteral("--data"), data, QStringLiteral("account"), QStringLiteral("list")});
  EXPECT_EQ(listed, 0);
  EXPECT_TRUE(listing.startsWith(QLatin1String("ann@example.com\tAnn\t"))) << listing.toStdString();
  EXPECT_FALSE(listing.contains(QLatin1String("argon2"))) << "hashes stay in the database";
  EXPECT_EQ(serverCommand({QStringLiteral("--data"), data, QStringLiteral("account"), QStringLiteral("remove"), annEmail}).first, 0);
  EXPECT_NE(serverCommand({QStringLiteral("--data"), data, QStringLiteral("account"), QStringLiteral("remove"), annEmail}).first, 0);
}

}  // namespace
}  // namespace kav::test
