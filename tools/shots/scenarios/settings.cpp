// The settings page, pushed from the "Info" tab: signed out, signed in, and asking before it
// deletes the account; and the "Info" tab's account signed out, signing in and signed in. The signed-in session is real: a token in the credential store (run
// inside scripts/test-env.sh for one) and a stand-in backend on loopback that knows it.
#include "../scenario.h"
#include "../shot_steps.h"

#include "core/api/api_client.h"
#include "core/auth/auth_controller.h"
#include "core/auth/auth_repository.h"
#include "core/auth/keychain_jobs.h"
#include "core/auth/sign_in_flow.h"
#include "core/auth/token_storage.h"
#include "core/platform/url_opener.h"
#include "core/storage/app_preferences.h"

#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QCoro/QCoroTask>
#include <algorithm>
#include <cstdio>

namespace kav::shots {
namespace {

const QString kService = QStringLiteral("KavendumShots");

// Answers every request with the signed-in user. One request per connection.
class StandInBackend {
 public:
  StandInBackend() {
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
      while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
          if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n")) return;
          socket->readAll();
          const QByteArray body = R"({"user":{"id":"7","email":"ann@example.com","name":"Ann"}})";
          socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                        QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
          socket->disconnectFromHost();
        });
      }
    });
  }
  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }

 private:
  QTcpServer m_server;
};

TokenStorage& shotTokens() {
  static TokenStorage tokens(kService);
  return tokens;
}

// The browser of a sign-in shot: it is never opened, so the app keeps waiting for it.
class NoBrowser final : public UrlOpener {
 public:
  bool openUrl(const QUrl&) override { return true; }
};

// A fresh auth controller over this tool's own credential entries, as a new process would have.
void installSession(bool signedIn) {
  QCoro::waitFor(appPreferences().setHasSeenOnboarding());
  static StandInBackend backend;
  static ApiClient api(ApiClientConfig{.baseUrl = backend.url()});
  static AuthRepository repository(api, shotTokens());
  if (signedIn) {
    const QKeychain::Error written =
        QCoro::waitFor(keychain::write(kService, TokenStorage::sessionTokenKey, QStringLiteral("shots-token")));
    if (written != QKeychain::NoError)
      std::fprintf(stderr, "kavendum-shots: no credential store; signed-in shots show a signed-out page\n");
  } else {
    QCoro::waitFor(shotTokens().clearAll());
  }
  // Process-wide objects are never destroyed; an earlier shot's controller simply stays unused.
  static NoBrowser browser;
  static SignInFlow flow(api, browser, std::chrono::hours(1));
  ProcessSingleton<AuthController>::setInstance(new AuthController(repository, &flow));
}

void waitForRestore() {
  AuthController* controller = ProcessSingleton<AuthController>::instance();
  for (int waited = 0; controller->state().isLoading() && waited < 5000; waited += 50) waitMs(50);
}

void addInfoScenario(const char* name, bool signedIn, bool signingIn) {
  Scenario scenario;
  scenario.name = QString::fromLatin1(name);
  scenario.seed = [signedIn](const SeedContext&) { installSession(signedIn); };
  scenario.tab = 3;
  scenario.steps = [signedIn, signingIn](QQuickWindow*) {
    waitForRestore();
    if (signedIn) QCoro::waitFor(shotTokens().clearAll());
    if (signingIn) ProcessSingleton<AuthController>::instance()->requestSignIn();
    waitMs(400);
  };
  addScenario(scenario);
}

void openSettings(QQuickWindow* window, bool signedIn) {
  if (signedIn) {
    waitForRestore();
    // Restored: the stored token has done its job and is not left behind.
    QCoro::waitFor(shotTokens().clearAll());
  }
  clickAccessible(window, QStringLiteral("Settings"));
  // The page takes no clicks until it has slid in, which on a loaded machine takes a while.
  QObject* pages = window->findChild<QObject*>(QStringLiteral("pages"));
  waitMs(100);
  for (int waited = 0; pages && pages->property("busy").toBool() && waited < 5000; waited += 50) waitMs(50);
  waitMs(300);
}

void addSettingsScenario(const char* name, bool signedIn, std::function<void(QQuickWindow*)> more = {}) {
  Scenario scenario;
  scenario.name = QString::fromLatin1(name);
  scenario.seed = [signedIn](const SeedContext&) { installSession(signedIn); };
  scenario.tab = 3;
  scenario.steps = [signedIn, more](QQuickWindow* window) {
    openSettings(window, signedIn);
    if (more) more(window);
  };
  addScenario(scenario);
}

bool registerSettingsScenarios() {
  addInfoScenario("info-signed-out", false, false);
  addInfoScenario("info-signing-in", false, true);
  addInfoScenario("info-signed-in", true, false);
  addSettingsScenario("settings-signed-out", false);
  addSettingsScenario("settings-signed-in", true);
  addSettingsScenario("settings-delete-account", true, [](QQuickWindow* window) {
    // The account buttons are below the fold of the desktop page.
    if (QObject* list = window->findChild<QObject*>(QStringLiteral("settingsList"))) {
      const double end = list->property("contentHeight").toDouble() - list->property("height").toDouble();
      list->setProperty("contentY", std::max(0.0, end));
      waitMs(200);
    }
    clickAccessible(window, QStringLiteral("Delete Account"));
    waitMs(500);
  });
  return true;
}

const bool settingsScenariosRegistered = registerSettingsScenarios();

}  // namespace
}  // namespace kav::shots
