#include "server/http/http_connection.h"

#include "server/http/access_log.h"

#include <QDateTime>

namespace kav::server {

namespace {

// Data of a pipelined request waiting behind a busy one stays in the socket beyond this, so a
// client cannot make the server hold more than one request at a time.
constexpr qint64 socketReadBuffer = 256 * 1024;
// The body's time allowance grows with its size at this rate.
constexpr qint64 bodyBytesPerSecond = 16 * 1024;
// What the access log says of a request whose client left before its answer (nginx's number).
constexpr int clientClosedStatus = 499;

}  // namespace

HttpConnection::HttpConnection(QTcpSocket* socket, const HttpRouter& router, const HttpLimits& limits, QObject* parent)
    : QObject(parent), m_socket(socket), m_router(router), m_limits(limits) {
  m_socket->setParent(this);
  m_socket->setReadBufferSize(socketReadBuffer);
  m_deadline.setSingleShot(true);
  connect(&m_deadline, &QTimer::timeout, this, &HttpConnection::timedOut);
  connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readSome);
  // A slow reader of a long answer is not cut off while it keeps taking bytes.
  connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
    if (m_state == State::closing) m_deadline.start(m_limits.drainTime);
  });
  connect(m_socket, &QTcpSocket::disconnected, this, [this] {
    // A hang-up while the answer is being made: whatever makes it stops, and nothing is written.
    if (m_scope) m_scope->end();
    m_deadline.stop();
    m_socket->disconnect(this);
    emit finished();
    deleteLater();
  });
  m_deadline.start(m_limits.headTime);
  readSome();
}

HttpConnection::~HttpConnection() {
  if (m_scope) m_scope->end();
}

void HttpConnection::closeAfterAnswer() {
  m_closeAfterAnswer = true;
  if (m_scope) m_scope->end();
  if (m_state == State::head && m_buffer.isEmpty()) close();
}

void HttpConnection::readSome() {
  switch (m_state) {
    case State::busy:
      return;  // the next request is read once this one is answered
    case State::draining:
    case State::closing: {
      m_drained += m_socket->readAll().size();
      if (m_drained > m_limits.drainBytes) m_socket->abort();
      return;
    }
    case State::head: {
      const bool wasIdle = m_buffer.isEmpty();
      // One byte more than a head may hold, to notice one that is too long.
      m_buffer += m_socket->read(std::max<qint64>(0, m_limits.head.headBytes + 1 - m_buffer.size()));
      // The head's own clock starts with its first byte; an idle keep-alive had another one.
      if (wasIdle && !m_buffer.isEmpty()) m_deadline.start(m_limits.headTime);
      break;
    }
    case State::body: {
      const qsizetype before = m_buffer.size();
      m_buffer += m_socket->read(std::max<qint64>(0, m_head->headBytes + m_head->contentLength - m_buffer.size()));
      if (m_buffer.size() > before) restartBodyClock();
      break;
    }
  }
  takeRequests();
}

void HttpConnection::takeRequests() {
  if (m_state == State::head) {
    // Empty lines before a request are allowed (RFC 9112 2.2).
    while (m_buffer.startsWith("\r\n")) m_buffer.remove(0, 2);
    if (m_buffer.isEmpty()) return;
    const HeadParse parsed = parseRequestHead(m_buffer, m_limits.head);
    if (std::holds_alternative<HeadIncomplete>(parsed)) return;
    if (const auto* refusal = std::get_if<HeadRefusal>(&parsed)) return refuse(refusal->status, refusal->message);
    m_head = std::get<RequestHead>(parsed);
    m_head->request.peer = m_socket->peerAddress();
    m_state = State::body;
    m_bodyDeadline.setRemainingTime(m_limits.headTime.count() + 1000 * m_head->contentLength / bodyBytesPerSecond);
    restartBodyClock();
    if (m_head->expectsContinue && m_buffer.size() < m_head->headBytes + m_head->contentLength)
      m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
  }
  if (m_state == State::body) {
    const qint64 whole = m_head->headBytes + m_head->contentLength;
    if (m_buffer.size() < whole) {
      if (m_socket->bytesAvailable() > 0) readSome();
      return;
    }
    HttpRequest request = std::move(m_head->request);
    request.body = m_buffer.mid(m_head->headBytes, m_head->contentLength);
    m_buffer.remove(0, whole);
    m_head.reset();
    m_state = State::busy;
    m_deadline.stop();
    answer(std::move(request));
  }
}

QCoro::Task<> HttpConnection::answer(HttpRequest request) {
  QPointer<HttpConnection> self(this);
  QElapsedTimer clock;
  clock.start();
  m_scope = std::make_shared<RequestScope>();
  const QByteArray method = request.method;
  const QString path = request.path;
  const bool close = request.wantsClose();
  HttpResponse response = co_await m_router.dispatch(std::move(request), m_scope);
  // The client hung up meanwhile: nobody to answer.
  if (!self || m_socket->state() != QAbstractSocket::ConnectedState) {
    writeAccessLog(accessLogLine(QDateTime::currentDateTimeUtc(), method, path, clientClosedStatus, 0, clock.nsecsElapsed() / 1e6));
    co_return;
  }
  m_scope.reset();
  const bool closing = close || m_closeAfterAnswer;
  m_socket->write(response.serialize(method == "HEAD", closing));
  writeAccessLog(accessLogLine(QDateTime::currentDateTimeUtc(), method, path, response.status,
                               method == "HEAD" ? 0 : response.body.size(), clock.nsecsElapsed() / 1e6));
  if (closing) {
    this->close();
    co_return;
  }
  m_state = State::head;
  m_deadline.start(m_buffer.isEmpty() && m_socket->bytesAvailable() == 0 ? m_limits.idleTime : m_limits.headTime);
  // Requests that arrived meanwhile are still in the buffers; no readyRead will announce them.
  readSome();
}

void HttpConnection::refuse(int status, const QString& message) {
  const HttpResponse response = HttpResponse::error(status, message);
  m_socket->write(response.serialize(false, true));
  writeAccessLog(accessLogLine(QDateTime::currentDateTimeUtc(), m_head ? m_head->request.method : QByteArray("-"),
                               m_head ? m_head->request.path : QString(), status, response.body.size(), 0));
  m_buffer.clear();
  m_head.reset();
  // Reading on and dropping what the client still sends, before closing: closing with unread
  // data resets the connection, and the client would never see the answer.
  m_state = State::draining;
  m_deadline.start(m_limits.drainTime);
  readSome();
}

void HttpConnection::timedOut() {
  switch (m_state) {
    case State::head:
      if (m_buffer.isEmpty()) return close();
      return refuse(408, QStringLiteral("The request took too long to arrive."));
    case State::body:
      return refuse(408, QStringLiteral("The request took too long to arrive."));
    case State::draining:
      return close();
    case State::closing:
      return m_socket->abort();
    case State::busy:
      return;
  }
}

void HttpConnection::restartBodyClock() {
  m_deadline.start(std::max<qint64>(0, std::min<qint64>(m_limits.bodyPause.count(), m_bodyDeadline.remainingTime())));
}

void HttpConnection::close() {
  m_state = State::closing;
  // A last bound on a client that never reads its answer or never closes.
  m_deadline.start(m_limits.drainTime);
  m_socket->disconnectFromHost();
}

}  // namespace kav::server

#include "moc_http_connection.cpp"
