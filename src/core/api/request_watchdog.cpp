/*
 * Runs one single-shot timer over the life of a reply and remembers why it gave up on it. The
 * reply's signals move the phase through `enter`, which restarts the timer with that phase's limit
 * or stops it when there is none, so steady progress keeps a long transfer alive. On expiry or
 * cancel the cause is recorded first and the abort is queued; `expired` and `wasCancelled` then
 * check that cause against the error the reply ended with.
 */
#include "core/api/request_watchdog.h"

#include "core/api/api_cancel_handle.h"

#include <QNetworkReply>

namespace kav {

RequestWatchdog::RequestWatchdog(QNetworkReply* reply, Limits limits, ApiCancelHandle* cancelHandle)
    : m_reply(reply), m_limits(limits) {
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, [this] {
    switch (m_phase) {
      case Phase::connecting: m_expired = ApiError::Kind::connectTimeout; break;
      case Phase::sending: m_expired = ApiError::Kind::sendTimeout; break;
      case Phase::receiving: m_expired = ApiError::Kind::receiveTimeout; break;
    }
    abortLater();
  });
  connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
    // 400 of 1000 bytes sent stays in sending; 1000 of 1000, or a total of 0 or -1, moves on to
    // receiving.
    enter(total > 0 && sent < total ? Phase::sending : Phase::receiving);
  });
  connect(reply, &QNetworkReply::requestSent, this, [this] { enter(Phase::receiving); });
  connect(reply, &QNetworkReply::metaDataChanged, this, [this] { enter(Phase::receiving); });
  connect(reply, &QNetworkReply::downloadProgress, this, [this] { enter(Phase::receiving); });
  if (cancelHandle) {
    connect(cancelHandle, &ApiCancelHandle::cancelled, this, [this] {
      m_cancelled = true;
      abortLater();
    });
  }
  enter(Phase::connecting);
}

void RequestWatchdog::enter(Phase phase) {
  m_phase = phase;
  switch (phase) {
    case Phase::connecting: m_timer.start(m_limits.connect); break;
    case Phase::sending:
      if (m_limits.send) m_timer.start(*m_limits.send);
      else m_timer.stop();
      break;
    case Phase::receiving: m_timer.start(m_limits.receive); break;
  }
}

// Aborting finishes the reply synchronously, which resumes the awaiting coroutine and destroys
// this object; doing it from the event loop keeps that out of our own slot.
void RequestWatchdog::abortLater() {
  m_timer.stop();
  if (m_reply) QMetaObject::invokeMethod(m_reply.data(), &QNetworkReply::abort, Qt::QueuedConnection);
}

std::optional<ApiError::Kind> RequestWatchdog::expired() const {
  // The queued abort can lose the race: a reply that finished by itself first has another error
  // code, and the recorded time-out is then ignored.
  if (m_reply && m_reply->error() != QNetworkReply::OperationCanceledError) return std::nullopt;
  return m_expired;
}

bool RequestWatchdog::wasCancelled() const {
  return m_cancelled && (!m_reply || m_reply->error() == QNetworkReply::OperationCanceledError);
}

}  // namespace kav

#include "moc_request_watchdog.cpp"
