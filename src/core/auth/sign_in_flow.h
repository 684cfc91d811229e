#pragma once

#include "core/auth/session_user.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QCoro/QCoroTask>
#include <chrono>
#include <optional>

namespace kav {

class ApiClient;
class LoopbackCallbackListener;
class UrlOpener;

// One authorization request: a PKCE verifier with its S256 challenge, and a state.
struct SignInRequest {
  QString verifier;
  QString challenge;
  QString state;

  static SignInRequest generate();
  // The server's sign-in (or sign-up) page with this request and the loopback redirect.
  QUrl pageUrl(const ApiClient& api, bool createAccount, const QString& redirectUri) const;
};

struct SignInOutcome {
  std::optional<AuthSession> session;
  // Why there is no session, for the user.
  QString message;
};

// Sign-in as a native app does it: the system browser shows the server's page, the server sends
// a code back to a loopback port of this app, and the code is exchanged over the API.
class SignInFlow : public QObject {
  Q_OBJECT
 public:
  static inline const QString cancelledMessage = QStringLiteral("Sign-in was cancelled.");
  static inline const QString timedOutMessage =
      QStringLiteral("Sign-in timed out: the browser did not come back. Please try again.");
  static inline const QString browserMessage = QStringLiteral("Could not open the browser for signing in.");
  static inline const QString refusedMessage = QStringLiteral("Sign-in did not complete. Please try again.");
  static inline const QString listenMessage = QStringLiteral("Could not prepare the sign-in on this computer.");
  static inline const QString exchangeMessage = QStringLiteral("Could not finish signing in with the server.");

  SignInFlow(ApiClient& api, UrlOpener& opener, std::chrono::milliseconds timeout = std::chrono::minutes(3),
             QObject* parent = nullptr);

  // One at a time; a second call while one runs gets no session at once.
  QCoro::Task<SignInOutcome> run(bool createAccount);
  void cancel();
  bool running() const { return m_running; }

 private:
  QCoro::Task<SignInOutcome> exchange(QString code, SignInRequest request, QString redirectUri);

  ApiClient& m_api;
  UrlOpener& m_opener;
  std::chrono::milliseconds m_timeout;
  QPointer<LoopbackCallbackListener> m_listener;
  bool m_running = false;
};

}  // namespace kav
