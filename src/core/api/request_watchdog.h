#pragma once

#include "core/api/api_error.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <optional>

class QNetworkReply;

namespace kav {

class ApiCancelHandle;

// Enforces the connect, send and receive time-outs of one reply and aborts it on cancel.
// Each limit covers a stretch without progress, like the time-outs of common HTTP clients.
class RequestWatchdog : public QObject {
  Q_OBJECT
 public:
  struct Limits {
    std::chrono::milliseconds connect;
    std::optional<std::chrono::milliseconds> send;
    std::chrono::milliseconds receive;
  };

  RequestWatchdog(QNetworkReply* reply, Limits limits, ApiCancelHandle* cancelHandle);

  // Which time-out ended the request, if one did.
  std::optional<ApiError::Kind> expired() const;
  bool wasCancelled() const;

 private:
  enum class Phase { connecting, sending, receiving };

  void enter(Phase phase);
  void abortLater();

  QPointer<QNetworkReply> m_reply;
  Limits m_limits;
  Phase m_phase = Phase::connecting;
  QTimer m_timer;
  std::optional<ApiError::Kind> m_expired;
  bool m_cancelled = false;
};

}  // namespace kav
