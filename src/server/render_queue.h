#pragma once

#include "server/http/http_router.h"
#include "server/render/render_spec.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

namespace kav::server {

// Renders wait here: at most `running` at once, at most `waiting` in line. A render whose
// request scope ends (the client hung up, the server stops) leaves the line, or is stopped.
class RenderQueue : public QObject {
  Q_OBJECT
 public:
  using Render = std::function<QCoro::Task<QByteArray>(RenderSpec, std::shared_ptr<RequestScope>)>;

  RenderQueue(int running, int waiting, Render render, QObject* parent = nullptr);

  bool isFull() const;
  // The video, or an answer for the client (a RenderError's status and text).
  QCoro::Task<HttpResponse> submit(RenderSpec spec, std::shared_ptr<RequestScope> scope);
  // Seconds until a place in line frees up: the first running render's expected end, from the
  // average length of recent renders.
  int retryAfterSeconds() const;
  int runningCount() const { return static_cast<int>(m_started.size()); }
  int waitingCount() const { return m_waiting; }

 signals:
  void slotFreed();

 private:
  int m_maxRunning;
  int m_maxWaiting;
  Render m_render;
  int m_waiting = 0;
  QList<std::shared_ptr<QElapsedTimer>> m_started;
  double m_averageSeconds = 2;
};

}  // namespace kav::server
