#pragma once

#include "server/http/http_connection.h"
#include "server/http/http_limits.h"
#include "server/http/http_router.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>

namespace kav::server {

// HTTP/1.1 on a listening socket: the connections, their limits, and the router they answer with.
class HttpServer : public QTcpServer {
  Q_OBJECT
 public:
  explicit HttpServer(HttpLimits limits, QObject* parent = nullptr);

  HttpRouter& router() { return m_router; }
  int connectionCount() const { return static_cast<int>(m_connections.size()); }
  // Stops taking connections; idle ones close now, busy ones after their answer.
  void stop();

 signals:
  void connectionsChanged();

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  HttpLimits m_limits;
  HttpRouter m_router;
  QList<QPointer<HttpConnection>> m_connections;
  QHash<QHostAddress, int> m_perAddress;
  int m_refusing = 0;
};

}  // namespace kav::server
