#include "server/render/devtools_client.h"

#include "core/async/next_emission.h"

#include <QJsonDocument>

namespace kav::server {

namespace {

// Screenshots of large pages arrive as single messages of several megabytes; past this the
// browser is not speaking the protocol.
constexpr qsizetype largestMessage = 256 * 1024 * 1024;

}  // namespace

DevToolsClient::DevToolsClient(QObject* parent) : QObject(parent) {
  connect(&m_socket, &QLocalSocket::readyRead, this, &DevToolsClient::readMessages);
  connect(&m_socket, &QLocalSocket::disconnected, this, &DevToolsClient::fail);
}

DevToolsClient::~DevToolsClient() {
  // Comes first, so that the socket closing during destruction does not call fail() on a
  // half-destroyed client.
  m_socket.disconnect(this);
  for (DevToolsCall* call : std::as_const(m_calls)) {
    call->error = QStringLiteral("the browser connection was closed");
    emit call->done();
  }
  m_calls.clear();
}

void DevToolsClient::attach(qintptr descriptor) {
  m_open = m_socket.setSocketDescriptor(descriptor);
  if (!m_open) fail();
}

qint64 DevToolsClient::send(const QString& method, const QJsonObject& params, const QString& sessionId) {
  const qint64 id = m_nextId++;
  QJsonObject message{{QStringLiteral("id"), id}, {QStringLiteral("method"), method}, {QStringLiteral("params"), params}};
  if (!sessionId.isEmpty()) message.insert(QStringLiteral("sessionId"), sessionId);
  m_socket.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0');
  return id;
}

// Registers no wait, so received() finds no entry for the reply and drops it. On a closed
// connection the command is skipped without an error.
void DevToolsClient::post(const QString& method, const QJsonObject& params, const QString& sessionId) {
  if (m_open) send(method, params, sessionId);
}

QCoro::Task<QJsonObject> DevToolsClient::call(QString method, QJsonObject params, QString sessionId) {
  if (!m_open) throw DevToolsError("the browser connection is closed");
  // Freed from the event loop: its signal is still being delivered when the wait ends.
  auto* waiting = new DevToolsCall();
  const qint64 id = send(method, params, sessionId);
  m_calls.insert(id, waiting);
  co_await nextEmission(waiting, &DevToolsCall::done);
  const QString error = waiting->error;
  QJsonObject result = std::move(waiting->result);
  waiting->deleteLater();
  if (!error.isEmpty()) throw DevToolsError((method + QStringLiteral(": ") + error).toStdString());
  co_return result;
}

void DevToolsClient::readMessages() {
  m_incoming += m_socket.readAll();
  qsizetype start = 0;
  for (qsizetype end = m_incoming.indexOf('\0'); end >= 0 && m_open; end = m_incoming.indexOf('\0', start)) {
    received(m_incoming.mid(start, end - start));
    start = end + 1;
  }
  m_incoming.remove(0, start);
  if (m_incoming.size() > largestMessage) close();
}

void DevToolsClient::received(const QByteArray& text) {
  const QJsonObject message = QJsonDocument::fromJson(text).object();
  if (message.contains(QStringLiteral("id"))) {
    DevToolsCall* call = m_calls.take(message.value(QStringLiteral("id")).toInteger());
    if (!call) return;
    if (message.contains(QStringLiteral("error")))
      call->error = message.value(QStringLiteral("error")).toObject().value(QStringLiteral("message")).toString(QStringLiteral("error"));
    else
      call->result = message.value(QStringLiteral("result")).toObject();
    emit call->done();
    return;
  }
  emit event(message.value(QStringLiteral("method")).toString(), message.value(QStringLiteral("params")).toObject(),
             message.value(QStringLiteral("sessionId")).toString());
}

void DevToolsClient::fail() {
  // Once only: a second "closed" would resume waits that have already ended.
  if (m_closed) return;
  m_closed = true;
  m_open = false;
  // The table is emptied and m_open cleared before anyone is woken: a resumed coroutine that calls
  // again gets an exception and does not disturb this loop.
  const auto calls = std::exchange(m_calls, {});
  for (DevToolsCall* call : calls) {
    call->error = QStringLiteral("the browser connection was closed");
    emit call->done();
  }
  emit closed();
}

void DevToolsClient::close() {
  if (m_socket.state() != QLocalSocket::UnconnectedState) m_socket.abort();
  fail();
}

}  // namespace kav::server

namespace kav::server {

DevToolsEventWait::DevToolsEventWait(DevToolsClient& client, QString method, QString sessionId)
    : QObject(&client), m_method(std::move(method)), m_sessionId(std::move(sessionId)) {
  connect(&client, &DevToolsClient::event, this,
          [this](const QString& method, const QJsonObject& params, const QString& sessionId) {
            if (m_fired || m_failed || method != m_method || sessionId != m_sessionId) return;
            m_fired = true;
            m_params = params;
            emit done();
          });
  connect(&client, &DevToolsClient::closed, this, [this] {
    if (m_fired || m_failed) return;
    m_failed = true;
    emit done();
  });
  if (!client.isOpen()) m_failed = true;
}

QCoro::Task<QJsonObject> DevToolsEventWait::wait() {
  if (!m_fired && !m_failed) co_await nextEmission(this, &DevToolsEventWait::done);
  if (!m_fired) throw DevToolsError("the browser connection was closed");
  co_return m_params;
}

}  // namespace kav::server

#include "moc_devtools_client.cpp"
