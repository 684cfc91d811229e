#include "server/http/http_server.h"

#include "server/http/access_log.h"

#include <QDateTime>
#include <QTimer>

namespace kav::server {

namespace {

constexpr int refusalDrainMilliseconds = 500;
constexpr int refusalsAtOnce = 64;

// Full: a short answer and a close, rather than a connection left waiting in the backlog. What
// the client sends meanwhile is read and dropped, so that the close does not reset the answer away.
void refuseConnection(QTcpSocket* socket, int& refusing) {
  // A flood of refusals must not use up the descriptors the served connections need.
  if (refusing >= refusalsAtOnce) {
    socket->abort();
    delete socket;
    return;
  }
  ++refusing;
  QObject::connect(socket, &QObject::destroyed, [&refusing] { --refusing; });
  HttpResponse busy = HttpResponse::error(503, QStringLiteral("The server has too many connections. Try again in a moment."));
  busy.addHeader("Retry-After", "1");
  socket->write(busy.serialize(false, true));
  writeAccessLog(accessLogLine(QDateTime::currentDateTimeUtc(), "-", QString(), 503, busy.body.size(), 0));
  QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  QTimer::singleShot(refusalDrainMilliseconds, socket, [socket] { socket->disconnectFromHost(); });
  QTimer::singleShot(2 * refusalDrainMilliseconds, socket, [socket] {
    socket->abort();
    socket->deleteLater();
  });
}

}  // namespace

HttpServer::HttpServer(HttpLimits limits, QObject* parent) : QTcpServer(parent), m_limits(std::move(limits)) {
  // A burst of connections waits in the kernel instead of being half-opened and dropped.
  setListenBacklogSize(1024);
}

void HttpServer::stop() {
  close();
  // A copy: an idle connection closes at once, and its end removes it from m_connections.
  const QList<QPointer<HttpConnection>> connections = m_connections;
  for (const QPointer<HttpConnection>& connection : connections)
    if (connection) connection->closeAfterAnswer();
}

void HttpServer::incomingConnection(qintptr descriptor) {
  auto* socket = new QTcpSocket(this);
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return;
  }
  const QHostAddress peer = socket->peerAddress();
  if (m_connections.size() >= m_limits.connections || m_perAddress.value(peer) >= m_limits.connectionsPerAddress)
    return refuseConnection(socket, m_refusing);
  auto* connection = new HttpConnection(socket, m_router, m_limits, this);
  m_connections.append(connection);
  ++m_perAddress[peer];
  connect(connection, &HttpConnection::finished, this, [this, connection, peer] {
    m_connections.removeAll(connection);
    if (--m_perAddress[peer] <= 0) m_perAddress.remove(peer);
    emit connectionsChanged();
  });
  emit connectionsChanged();
}

}  // namespace kav::server

#include "moc_http_server.cpp"
