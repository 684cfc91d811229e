#pragma once

#include "server/render/address_policy.h"
#include "server/render/html_renderer.h"
#include "server/render/render_spec.h"
#include "server/server_options.h"
#include "server/server_store.h"

#include <QByteArray>
#include <QFuture>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QObject>
#include <QFutureInterface>
#include <QTcpServer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace kav::server {


// {"error": text} with a status outside 200..299, the shape the app shows.
QHttpServerResponse errorResponse(QHttpServerResponse::StatusCode status, const QString& text);

// Renders wait here: at most `running` at once, at most `waiting` in line.
class RenderQueue : public QObject {
  Q_OBJECT
 public:
  using Render = std::function<QCoro::Task<QByteArray>(RenderSpec)>;

  RenderQueue(int running, int waiting, Render render, QObject* parent = nullptr);

  // Nothing when the line is full.
  std::optional<QFuture<QHttpServerResponse>> submit(RenderSpec spec);
  // A guess at when a slot frees up, for Retry-After.
  int retryAfterSeconds() const;
  int runningCount() const { return m_running; }
  int waitingCount() const { return static_cast<int>(m_waiting.size()); }

 private:
  struct Job {
    RenderSpec spec;
    // QFutureInterface, not QPromise: Qt 6.4's ~QPromise runs the HTTP server's continuation a
    // second time.
    std::shared_ptr<QFutureInterface<QHttpServerResponse>> promise;
  };
  void startNext();
  QCoro::Task<> run(Job job);

  int m_maxRunning;
  int m_maxWaiting;
  Render m_render;
  int m_running = 0;
  std::deque<Job> m_waiting;
};

// Accepts connections like QTcpServer and cuts off any request that sends more than the body
// limit, before it is all held in memory.
class CappedTcpServer : public QTcpServer {
  Q_OBJECT
 public:
  explicit CappedTcpServer(qint64 limitBytes, QObject* parent = nullptr);

 protected:
  void incomingConnection(qintptr descriptor) override;

 private:
  qint64 m_limit;
};

// The HTTP API of the backend and the promotions service.
class ApiServer : public QObject {
  Q_OBJECT
 public:
  ApiServer(const ServerOptions& options, ServerStore& store, QJsonArray promotions, QObject* parent = nullptr);

  // Binds exactly the configured address; the port actually bound (0 on failure).
  quint16 listen();

 private:
  void addRoutes();
  std::optional<TokenOwner> caller(const QHttpServerRequest& request);

  ServerOptions m_options;
  ServerStore& m_store;
  QJsonArray m_promotions;
  QHttpServer m_http;
  CappedTcpServer* m_tcp;
  RenderQueue* m_queue = nullptr;
  AddressRules m_rules;
};

// Reads the promotions file: a JSON array. Throws std::runtime_error with the reason.
QJsonArray loadPromotions(const QString& path);

}  // namespace kav::server
