#pragma once

#include "server/accounts/account_routes.h"
#include "server/http/http_server.h"
#include "server/render/address_policy.h"
#include "server/render_queue.h"
#include "server/server_options.h"
#include "server/server_store.h"

#include <QJsonArray>
#include <QObject>
#include <optional>

namespace kav::server {

// The HTTP API of the backend and the promotions service.
class ApiServer : public QObject {
  Q_OBJECT
 public:
  ApiServer(const ServerOptions& options, ServerStore& store, QJsonArray promotions, PolicyTexts policies = {},
            QObject* parent = nullptr);

  // Binds exactly the configured address; the port actually bound (0 on failure).
  quint16 listen();
  // Takes no more connections, stops the renders in flight (their clients get an answer) and
  // emits stopped() once every answer is out, or after a bounded wait.
  void shutDown();

 signals:
  void stopped();

 private:
  void addAccountRoutes(HttpRouter& router);
  void addRenderRoutes(HttpRouter& router);
  void addPromotionRoutes(HttpRouter& router);
  std::optional<TokenOwner> caller(const HttpRequest& request);

  ServerOptions m_options;
  ServerStore& m_store;
  QJsonArray m_promotions;
  HttpServer* m_http;
  AccountRoutes m_accounts;
  RenderQueue* m_queue = nullptr;
  AddressRules m_rules;
  bool m_stopping = false;
};

// Reads the promotions file: a JSON array. Throws std::runtime_error with the reason.
QJsonArray loadPromotions(const QString& path);

}  // namespace kav::server
