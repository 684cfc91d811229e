#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QLocalSocket>
#include <QCoro/QCoroTask>
#include <stdexcept>

namespace kav::server {

// The browser went away or answered a command with an error.
class DevToolsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A DevTools protocol connection over the browser's pipe (--remote-debugging-pipe): JSON
// messages ended by a NUL, commands with their answers, and events. No port is opened, so no
// other local process can drive the browser.
class DevToolsClient : public QObject {
  Q_OBJECT
 public:
  explicit DevToolsClient(QObject* parent = nullptr);
  ~DevToolsClient() override;

  // Takes over one end of a socket pair whose other end the browser has as descriptors 3 and 4.
  void attach(qintptr descriptor);
  // Sends one command and waits for its result; throws DevToolsError.
  QCoro::Task<QJsonObject> call(QString method, QJsonObject params = {}, QString sessionId = {});
  // Sends a command without waiting (its answer is dropped).
  void post(const QString& method, const QJsonObject& params = {}, const QString& sessionId = {});
  // Ends every wait with DevToolsError.
  void close();
  bool isOpen() const { return m_open; }

 signals:
  void event(const QString& method, const QJsonObject& params, const QString& sessionId);
  void closed();

 private:
  friend class DevToolsCall;
  qint64 send(const QString& method, const QJsonObject& params, const QString& sessionId);
  void readMessages();
  void received(const QByteArray& message);
  void fail();

  QLocalSocket m_socket;
  QByteArray m_incoming;
  qint64 m_nextId = 1;
  QHash<qint64, class DevToolsCall*> m_calls;
  bool m_open = false;
  bool m_closed = false;
};

// One command waiting for its answer.
class DevToolsCall : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  QJsonObject result;
  QString error;

 signals:
  void done();
};

}  // namespace kav::server

namespace kav::server {

// Waits for the next event of one method in one session. Made before the command that causes
// the event is sent, so the event cannot slip past.
class DevToolsEventWait : public QObject {
  Q_OBJECT
 public:
  DevToolsEventWait(DevToolsClient& client, QString method, QString sessionId);

  // The event's parameters; throws DevToolsError when the connection closes first.
  QCoro::Task<QJsonObject> wait();
  bool hasFired() const { return m_fired; }

 signals:
  void done();

 private:
  QString m_method;
  QString m_sessionId;
  bool m_fired = false;
  bool m_failed = false;
  QJsonObject m_params;
};

}  // namespace kav::server
