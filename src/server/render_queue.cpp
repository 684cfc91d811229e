/*
 * Limits how many renders run together and holds the others until a slot frees up. Running renders
 * are counted by their timers in m_started, and slotFreed wakes the line when one finishes or a
 * waiting client leaves. submit() does not compare the line with its limit, so a caller has to ask
 * isFull() first.
 */
#include "server/render_queue.h"

#include "core/async/next_emission.h"
#include "server/render/html_renderer.h"
#include "server/server_log.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace kav::server {

RenderQueue::RenderQueue(int running, int waiting, Render render, QObject* parent)
    : QObject(parent), m_maxRunning(running), m_maxWaiting(waiting), m_render(std::move(render)) {}

bool RenderQueue::isFull() const { return runningCount() >= m_maxRunning && m_waiting >= m_maxWaiting; }

// With an average of 2 s and one render 0.5 s in, 1.5 s remain and round up to 2. A render past
// the average gives a negative rest, which the clamp lifts to 1.
int RenderQueue::retryAfterSeconds() const {
  double soonest = m_averageSeconds;
  for (const auto& started : m_started) soonest = std::min(soonest, m_averageSeconds - started->elapsed() / 1000.0);
  return std::clamp(static_cast<int>(std::ceil(soonest)), 1, 300);
}

QCoro::Task<HttpResponse> RenderQueue::submit(RenderSpec spec, std::shared_ptr<RequestScope> scope) {
  QPointer<RenderQueue> self(this);
  if (runningCount() >= m_maxRunning) {
    ++m_waiting;
    // A client that hangs up in line wakes the line too, to leave it.
    connect(scope.get(), &RequestScope::ended, this, &RenderQueue::slotFreed);
    // Each freed slot wakes the waiters in the order they came; the first takes it.
    while (self && runningCount() >= m_maxRunning && !scope->hasEnded()) co_await nextEmission(this, &RenderQueue::slotFreed);
    if (!self) co_return HttpResponse::error(503, QStringLiteral("The server is shutting down."));
    --m_waiting;
    if (scope->hasEnded()) co_return HttpResponse::error(503, QStringLiteral("The request was cancelled."));
  }
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  m_started.append(started);
  std::optional<HttpResponse> response;
  try {
    response = HttpResponse::bytes("video/mp4", co_await m_render(std::move(spec), scope));
  } catch (const RenderError& error) {
    qCDebug(kavServer) << "render refused with" << error.status() << error.message();
    response = HttpResponse::error(error.status(), error.message());
  } catch (const std::exception& error) {
    qCWarning(kavServer) << "render failed:" << error.what();
    response = HttpResponse::error(500, QStringLiteral("The render failed on the server."));
  }
  // The queue can be destroyed while the render is awaited; the response is a local, so it can
  // still be returned without touching members.
  if (!self) co_return *response;
  // The timer goes before slotFreed is emitted, or the woken waiters would still count this render
  // as running.
  m_started.removeOne(started);
  // Failures are left out because they may end early and pull the estimate down. From 2 s, a 12 s
  // render moves the average to 1.4 + 3.6 = 5 s.
  if (response->status == 200) m_averageSeconds = 0.7 * m_averageSeconds + 0.3 * (started->elapsed() / 1000.0);
  emit slotFreed();
  co_return *response;
}

}  // namespace kav::server

#include "moc_render_queue.cpp"
