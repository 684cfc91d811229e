/*
 * Accepts SOCKS5 clients on a loopback port and joins each to its target only after the target's
 * addresses have passed the rules. accept() gives each socket to a SocksLink owned by the gate,
 * and the link's stage decides how incoming bytes are read: as handshake until the target answers,
 * as plain payload afterwards. Refusals return to the gate through noteRefusal(), which stores and
 * signals them. Qt signals drive all of it, so nothing moves without a running event loop.
 */
#include "server/render/socks_gate.h"

#include <QHostInfo>
#include <QPointer>
#include <QTcpSocket>
#include <QtEndian>

namespace kav::server {

namespace {

// SOCKS5 reply codes.
constexpr char socksSucceeded = 0x00;
constexpr char socksGeneralFailure = 0x01;
constexpr char socksNotAllowed = 0x02;
constexpr char socksHostUnreachable = 0x04;
constexpr char socksCommandNotSupported = 0x07;
constexpr char socksAddressNotSupported = 0x08;

}  // namespace

// One proxied connection: greeting, CONNECT request, check, then bytes both ways.
class SocksLink : public QObject {
 public:
  SocksLink(QTcpSocket* client, SocksGate* gate) : QObject(gate), m_gate(gate), m_client(client) {
    client->setParent(this);
    connect(client, &QTcpSocket::readyRead, this, &SocksLink::clientData);
    connect(client, &QTcpSocket::disconnected, this, &SocksLink::close);
  }

 private:
  enum class Stage { greeting, request, resolving, connecting, piping, closed };

  // TCP may split or join messages anywhere, so bytes gather in m_buffer and a return on a short
  // buffer waits for the next readyRead. The stages are tested one after the other without else,
  // so a greeting and a request that arrive together are both handled in one call.
  void clientData() {
    m_buffer += m_client->readAll();
    if (m_stage == Stage::greeting) {
      if (m_buffer.size() < 2) return;
      const int methods = static_cast<quint8>(m_buffer[1]);
      if (m_buffer[0] != 0x05) return close();
      if (m_buffer.size() < 2 + methods) return;
      // The greeting 05 01 00 offers one method, 0x00 for no authentication, which is the one this
      // proxy takes. Without it the client gets 05 FF and the link ends.
      if (!m_buffer.mid(2, methods).contains('\x00')) {
        m_client->write(QByteArray("\x05\xff", 2));
        return close();
      }
      m_buffer.remove(0, 2 + methods);
      m_client->write(QByteArray("\x05\x00", 2));
      m_stage = Stage::request;
    }
    if (m_stage == Stage::request) {
      if (m_buffer.size() < 5) return;
      if (m_buffer[0] != 0x05) return close();
      if (m_buffer[1] != 0x01) return reply(socksCommandNotSupported);
      const quint8 type = static_cast<quint8>(m_buffer[3]);
      int addressLength = 0;
      if (type == 0x01) addressLength = 4;
      else if (type == 0x04) addressLength = 16;
      else if (type == 0x03) addressLength = 1 + static_cast<quint8>(m_buffer[4]);
      else return reply(socksAddressNotSupported);
      // Four header bytes, the address and two port bytes. For the name example.com the length
      // byte is 11, so addressLength is 12 and the request is complete at 18 bytes.
      if (m_buffer.size() < 4 + addressLength + 2) return;
      const QByteArray address = m_buffer.mid(4, addressLength);
      // The port comes high byte first: 0x01 0xBB gives 256 + 187 = 443. The quint8 casts keep
      // bytes from 0x80 up from turning negative.
      m_port = static_cast<quint16>((static_cast<quint8>(m_buffer[4 + addressLength]) << 8) |
                                    static_cast<quint8>(m_buffer[4 + addressLength + 1]));
      m_buffer.remove(0, 4 + addressLength + 2);
      if (type == 0x03) {
        m_host = QString::fromUtf8(address.mid(1));
        m_stage = Stage::resolving;
        QHostInfo::lookupHost(m_host, this, [this](const QHostInfo& info) { resolved(info.addresses()); });
      } else {
        QHostAddress ip;
        if (type == 0x01) ip.setAddress(qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(address.constData())));
        else ip.setAddress(reinterpret_cast<const quint8*>(address.constData()));
        m_host = ip.toString();
        m_stage = Stage::resolving;
        // A literal address needs no lookup but goes through the same check as a resolved name.
        resolved({ip});
      }
      return;
    }
    if (m_stage == Stage::piping && m_upstream) {
      m_upstream->write(m_buffer);
      m_buffer.clear();
    }
  }

  void resolved(const QList<QHostAddress>& addresses) {
    // The client may have left during the lookup; close() has then moved the stage on, and no
    // connection may be opened.
    if (m_stage != Stage::resolving) return;
    if (addresses.isEmpty()) {
      refuse(QStringLiteral("%1 could not be found").arg(m_host), socksHostUnreachable);
      return;
    }
    // Every answer must pass: a name that also points inward is not trusted at all.
    for (const QHostAddress& address : addresses) {
      if (const auto reason = refusalFor(address, m_port, m_gate->m_rules)) {
        refuse(*reason, socksNotAllowed);
        return;
      }
    }
    m_stage = Stage::connecting;
    m_upstream = new QTcpSocket(this);
    // Payload the client sent early has waited in m_buffer; it goes out now, after the success
    // reply.
    connect(m_upstream, &QTcpSocket::connected, this, [this] {
      m_stage = Stage::piping;
      reply(socksSucceeded);
      if (!m_buffer.isEmpty()) {
        m_upstream->write(m_buffer);
        m_buffer.clear();
      }
    });
    connect(m_upstream, &QTcpSocket::readyRead, this, [this] { m_client->write(m_upstream->readAll()); });
    connect(m_upstream, &QTcpSocket::disconnected, this, &SocksLink::close);
    connect(m_upstream, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
      // Until the success reply is out, a failure can still be told as a SOCKS code; later the
      // stream is payload and can only be ended.
      if (m_stage == Stage::connecting) reply(socksHostUnreachable);
      else close();
    });
    m_upstream->connectToHost(addresses.constFirst(), m_port);
  }

  void refuse(const QString& reason, char code) {
    m_gate->noteRefusal({m_host, m_port, reason});
    reply(code);
  }

  void reply(char code) {
    if (m_stage == Stage::closed) return;
    // Reserved byte, address type IPv4, then a zero address and port. The explicit length keeps
    // the zero bytes.
    m_client->write(QByteArray("\x05", 1) + code + QByteArray("\x00\x01\x00\x00\x00\x00\x00\x00", 8));
    if (code != socksSucceeded) close();
  }

  // Ends the link once the client has all it was sent.
  void close() {
    // abort() below can emit disconnected and so call close() again; the stage stops that second
    // pass.
    if (m_stage == Stage::closed) return;
    m_stage = Stage::closed;
    // Must come before abort(), which throws away unread bytes.
    if (m_upstream && m_upstream->bytesAvailable() > 0) m_client->write(m_upstream->readAll());
    if (m_upstream) m_upstream->abort();
    if (m_client->state() == QAbstractSocket::UnconnectedState) {
      deleteLater();
      return;
    }
    // disconnectFromHost() first sends what is still queued, so the link is deleted only on
    // disconnected.
    connect(m_client, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    m_client->disconnectFromHost();
  }

  SocksGate* m_gate;
  QTcpSocket* m_client;
  QPointer<QTcpSocket> m_upstream;
  QByteArray m_buffer;
  Stage m_stage = Stage::greeting;
  QString m_host;
  quint16 m_port = 0;
};

SocksGate::SocksGate(AddressRules rules, QObject* parent) : QObject(parent), m_rules(std::move(rules)) {
  connect(&m_server, &QTcpServer::newConnection, this, &SocksGate::accept);
}

bool SocksGate::start() {
  // Port 0 lets the system choose; port() tells which one it took.
  return m_server.listen(QHostAddress(QHostAddress::LocalHost), 0);
}

quint16 SocksGate::port() const {
  return m_server.serverPort();
}

void SocksGate::accept() {
  while (QTcpSocket* socket = m_server.nextPendingConnection()) new SocksLink(socket, this);
}

void SocksGate::noteRefusal(const RefusedConnection& refusal) {
  m_refused.append(refusal);
  emit connectionRefused(refusal);
}

}  // namespace kav::server

#include "moc_socks_gate.cpp"
