/*
 * Runs a one-shot HTTP endpoint on the loopback interface that receives the browser's redirect at
 * the end of a sign-in. listen() comes first, since redirectUri() needs the chosen port;
 * waitForCallback() then sets the state and the deadline and suspends until finished() is emitted.
 * Sockets go from accept() to answer(), which replies to the browser and, for a matching state,
 * calls finish(). The deadline and cancel() end in finish() too, and m_waiting lets just the first
 * of them through.
 */
#include "core/auth/loopback_callback.h"

#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>
#include <QCoro/QCoroSignal>

namespace kav {

namespace {

constexpr qsizetype maxHeadBytes = 8 * 1024;

QByteArray htmlReply(int status, const QByteArray& reason, const QString& text) {
  // Encoded to UTF-8 before its size is taken, because Content-Length counts bytes, not
  // characters.
  const QByteArray body = QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Kavendum</title>"
                                         "</head><body style=\"font-family:sans-serif;padding:40px\"><p>%1</p></body></html>")
                              .arg(text.toHtmlEscaped())
                              .toUtf8();
  return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
         "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\nContent-Length: " +
         QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

}  // namespace

LoopbackCallbackListener::LoopbackCallbackListener(QObject* parent) : QObject(parent) {
  m_deadline.setSingleShot(true);
  connect(&m_deadline, &QTimer::timeout, this, [this] { finish({.kind = CallbackOutcome::Kind::timedOut, .code = {}, .error = {}}); });
  connect(&m_server, &QTcpServer::newConnection, this, &LoopbackCallbackListener::accept);
}

bool LoopbackCallbackListener::listen() {
  // Port 0 lets the system pick a free port; a repeated call keeps the one already open, so a
  // redirect URI handed out stays valid.
  return m_server.isListening() || m_server.listen(QHostAddress::LocalHost, 0);
}

QString LoopbackCallbackListener::redirectUri() const {
  return QStringLiteral("http://127.0.0.1:%1/callback").arg(port());
}

QCoro::Task<CallbackOutcome> LoopbackCallbackListener::waitForCallback(QString expectedState,
                                                                       std::chrono::milliseconds timeout) {
  m_expectedState = std::move(expectedState);
  m_waiting = true;
  m_deadline.start(timeout);
  co_return co_await qCoro(this, &LoopbackCallbackListener::finished);
}

void LoopbackCallbackListener::cancel() {
  finish({.kind = CallbackOutcome::Kind::cancelled, .code = {}, .error = {}});
}

void LoopbackCallbackListener::accept() {
  while (QTcpSocket* socket = m_server.nextPendingConnection()) {
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // A browser that opens a connection and sends nothing must not hold it forever.
    QTimer::singleShot(10'000, socket, [socket] { socket->abort(); });
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
      // Peeking leaves the bytes in the buffer, so a head split over several packets is searched
      // from its start each time. The 4 extra bytes make room for the blank line after a head of
      // 8192 bytes: 8196 in all.
      const QByteArray seen = socket->peek(maxHeadBytes + 4);
      const qsizetype end = seen.indexOf("\r\n\r\n");
      if (end < 0) {
        if (seen.size() > maxHeadBytes) socket->abort();
        return;
      }
      const QByteArray head = socket->read(end + 4);
      answer(socket, head);
    });
  }
}

void LoopbackCallbackListener::answer(QTcpSocket* socket, const QByteArray& head) {
  const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
  // value(1) is empty when the line has no second part, so a malformed line reaches the 404 below.
  const QUrl target(QString::fromLatin1(requestLine.value(1)), QUrl::StrictMode);
  const auto reply = [socket](const QByteArray& bytes) {
    socket->write(bytes);
    // Qt closes the connection only after the pending bytes are written.
    socket->disconnectFromHost();
  };
  if (requestLine.size() != 3 || requestLine.at(0) != "GET" || target.path() != QLatin1String("/callback")) {
    reply(htmlReply(404, "Not Found", QStringLiteral("Nothing here.")));
    return;
  }
  const QUrlQuery query(target);
  const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
  // An empty expected state is refused outright, because a query without `state` also reads as
  // empty and would match. The wait goes on after this reply, so a stray request does not end the
  // sign-in.
  if (!m_waiting || m_expectedState.isEmpty() || state != m_expectedState) {
    reply(htmlReply(400, "Bad Request",
                    QStringLiteral("This sign-in answer does not belong to a sign-in Kavendum is waiting for.")));
    return;
  }
  const QString error = query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
  const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
  // With expected state S, `?state=S&error=access_denied` ends as refused with that text, and
  // `?state=S` alone as refused with "no code".
  if (!error.isEmpty() || code.isEmpty()) {
    reply(htmlReply(200, "OK", QStringLiteral("Sign-in did not complete. You can close this tab and return to Kavendum.")));
    finish({.kind = CallbackOutcome::Kind::refused, .code = {}, .error = error.isEmpty() ? QStringLiteral("no code") : error});
    return;
  }
  reply(htmlReply(200, "OK", QStringLiteral("You are signed in. You can close this tab and return to Kavendum.")));
  finish({.kind = CallbackOutcome::Kind::code, .code = code, .error = {}});
}

void LoopbackCallbackListener::finish(CallbackOutcome outcome) {
  if (!m_waiting) return;
  m_waiting = false;
  m_deadline.stop();
  // One callback only: the port closes with the first answer, good or not.
  m_server.close();
  emit finished(outcome);
}

}  // namespace kav

#include "moc_loopback_callback.cpp"
