#pragma once

#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>
#include <QCoro/QCoroTask>
#include <chrono>

namespace kav {

// What came back from the browser.
struct CallbackOutcome {
  enum class Kind { code, refused, timedOut, cancelled };
  Kind kind = Kind::cancelled;
  QString code;  // for `code`
  QString error;  // the server's "error" for `refused`

  friend bool operator==(const CallbackOutcome&, const CallbackOutcome&) = default;
};

// The app's side of a native sign-in's redirect: listens on 127.0.0.1 at a port the system picks,
// takes exactly one callback whose state matches, and then stops listening. Anything else that
// reaches the port (another path, a wrong state) is answered and ignored.
class LoopbackCallbackListener : public QObject {
  Q_OBJECT
 public:
  explicit LoopbackCallbackListener(QObject* parent = nullptr);

  // False when no port could be had.
  bool listen();
  quint16 port() const { return m_server.serverPort(); }
  QString redirectUri() const;

  // Waits for the callback carrying `expectedState`, at most `timeout`.
  QCoro::Task<CallbackOutcome> waitForCallback(QString expectedState, std::chrono::milliseconds timeout);
  // Ends a wait with `cancelled`.
  void cancel();

 signals:
  void finished(const kav::CallbackOutcome& outcome);

 private:
  void accept();
  void answer(class QTcpSocket* socket, const QByteArray& head);
  void finish(CallbackOutcome outcome);

  QTcpServer m_server;
  QTimer m_deadline;
  QString m_expectedState;
  bool m_waiting = false;
};

}  // namespace kav
