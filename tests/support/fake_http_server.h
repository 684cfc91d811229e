/*
 * Serves canned HTTP answers to the code under test and keeps a record of what was asked. A single
 * handler takes each request, stores it, looks up the answer for its method and path, and either
 * writes it at once or parks it with its responder until release(). The server runs on the event
 * loop of the thread that created it, so nothing is received or answered while a test blocks that
 * loop.
 */
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QtNetwork/QTcpSocket>
#include <QtHttpServer/QHttpServer>
#include <QtHttpServer/QHttpServerRequest>
#include <QtHttpServer/QHttpServerResponder>
#include <memory>
#include <vector>

namespace kav::test {

// A real HTTP server on 127.0.0.1 with an ephemeral port standing in for a remote service.
// Answers are set per method and path; every request is recorded. A held route keeps its
// answer back until release() so a test can act while the request is in flight.
class FakeHttpServer {
 public:
  struct Request {
    QByteArray method;
    QString path;
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    bool hasHeader(const QByteArray& name) const {
      for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return true;
      return false;
    }
    QByteArray header(const QByteArray& name) const {
      for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
      return {};
    }
  };

  struct Answer {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> extraHeaders = {};
    bool hold = false;
  };

  FakeHttpServer() {
    m_server.setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
      Request recorded{methodName(request.method()), request.url().path(), request.query(), request.headers(),
                       request.body()};
      // Recorded before the lookup, so held and unknown requests appear in requests() as well.
      m_requests.append(recorded);
      // The key is the method, a space and the path, such as "GET /items". The query is not part
      // of it, so requests differing only in their query share an answer; a path without an answer
      // gets 404.
      const auto found = m_answers.constFind(recorded.method + ' ' + recorded.path.toUtf8());
      const Answer answer = found != m_answers.cend() ? *found : Answer{.status = 404, .body = {}};
      if (answer.hold) {
        // The socket is noted before the responder is moved away. QPointer turns null when the
        // socket is deleted, which lets release() detect a client that has gone.
        QPointer<QTcpSocket> connection = responder.socket();
        m_held.push_back({answer, connection, std::make_unique<QHttpServerResponder>(std::move(responder))});
        return;
      }
      write(responder, answer);
    });
    // Port 0 asks for any free port. A failed listen leaves m_port at 0, which isListening()
    // reports as false.
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
  }

  bool isListening() const { return m_port != 0; }
  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }

  // Setting the same method and path again replaces the answer for later requests; one already
  // held keeps its own copy.
  void answer(const QByteArray& method, const QString& path, Answer reply) {
    m_answers.insert(method + ' ' + path.toUtf8(), std::move(reply));
  }

  // Sends every held answer whose connection is still open; a client that gave up (a cancel
  // closes its connection) gets nothing, since its socket may already be deleted.
  void release() {
    // Taking the list first empties m_held, so each held answer is handled once and heldCount()
    // restarts at 0, dropped clients included.
    auto held = std::move(m_held);
    for (Held& entry : held)
      if (entry.connection && entry.connection->state() == QAbstractSocket::ConnectedState)
        write(*entry.responder, entry.reply);
  }
  int heldCount() const { return int(m_held.size()); }

  const QList<Request>& requests() const { return m_requests; }
  QList<Request> requestsTo(const QString& path) const {
    QList<Request> matching;
    for (const Request& request : m_requests)
      if (request.path == path) matching.append(request);
    return matching;
  }

 private:
  static QByteArray methodName(QHttpServerRequest::Method method) {
    switch (method) {
      case QHttpServerRequest::Method::Get: return "GET";
      case QHttpServerRequest::Method::Post: return "POST";
      case QHttpServerRequest::Method::Delete: return "DELETE";
      case QHttpServerRequest::Method::Put: return "PUT";
      // Other methods share this name, so they are recorded as "OTHER" and can be answered only
      // under it.
      default: return "OTHER";
    }
  }

  static void write(QHttpServerResponder& responder, const Answer& answer) {
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(answer.status));
    responder.writeHeader("Content-Type", answer.contentType);
    // Taken from the actual body, so the client knows where the answer ends.
    responder.writeHeader("Content-Length", QByteArray::number(answer.body.size()));
    for (const auto& [name, value] : answer.extraHeaders) responder.writeHeader(name, value);
    responder.writeBody(answer.body);
  }

  QHttpServer m_server;
  quint16 m_port = 0;
  QMap<QByteArray, Answer> m_answers;
  QList<Request> m_requests;
  // Keeps a parked request answerable: the responder can only be moved, hence the unique_ptr, and
  // the list is declared after m_server so that leftovers are destroyed before the server.
  struct Held {
    Answer reply;
    QPointer<QTcpSocket> connection;
    std::unique_ptr<QHttpServerResponder> responder;
  };
  std::vector<Held> m_held;
};

}  // namespace kav::test
