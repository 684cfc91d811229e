#pragma once

#include "server/render/address_policy.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

namespace kav::server {

struct RefusedConnection {
  QString host;
  quint16 port = 0;
  QString reason;
};

// The browser's only way out: a SOCKS5 proxy on loopback that resolves each host itself, checks
// every address it gets against the rules and connects to the address it checked. A page cannot
// get around it by changing DNS answers between a check and the connection, and it covers every
// kind of request (documents, redirects, sub-resources, fetches, sockets).
class SocksGate : public QObject {
  Q_OBJECT
 public:
  explicit SocksGate(AddressRules rules, QObject* parent = nullptr);

  // Listens on 127.0.0.1 with a free port; false when that fails.
  bool start();
  quint16 port() const;
  const QList<RefusedConnection>& refused() const { return m_refused; }

 signals:
  void connectionRefused(const RefusedConnection& refusal);

 private:
  void accept();
  friend class SocksLink;
  void noteRefusal(const RefusedConnection& refusal);

  AddressRules m_rules;
  QTcpServer m_server;
  QList<RefusedConnection> m_refused;
};

}  // namespace kav::server
