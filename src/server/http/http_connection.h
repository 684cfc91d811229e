#pragma once

#include "server/http/http_limits.h"
#include "server/http/http_router.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <optional>

namespace kav::server {

// One client connection: reads requests one at a time, in order (a pipelined request waits for
// the answer before it), answers each through the router, enforces the limits and time-outs.
class HttpConnection : public QObject {
  Q_OBJECT
 public:
  HttpConnection(QTcpSocket* socket, const HttpRouter& router, const HttpLimits& limits, QObject* parent = nullptr);
  ~HttpConnection() override;

  // Closes now when idle; else ends the request in progress (its work stops, and its answer
  // still goes out) and closes after that answer.
  void closeAfterAnswer();
  bool isBusy() const { return m_state == State::busy; }

 signals:
  void finished();

 private:
  enum class State { head, body, busy, draining, closing };

  void readSome();
  void takeRequests();
  QCoro::Task<> answer(HttpRequest request);
  void refuse(int status, const QString& message);
  void timedOut();
  void restartBodyClock();
  void close();
  void logAnswer(const QByteArray& method, const QString& path, int status, qsizetype bytes) const;

  QTcpSocket* m_socket;
  const HttpRouter& m_router;
  const HttpLimits& m_limits;
  State m_state = State::head;
  QByteArray m_buffer;
  std::optional<RequestHead> m_head;
  std::shared_ptr<RequestScope> m_scope;
  QTimer m_deadline;
  QDeadlineTimer m_bodyDeadline;
  QElapsedTimer m_started;
  qint64 m_drained = 0;
  bool m_closeAfterAnswer = false;
};

}  // namespace kav::server
