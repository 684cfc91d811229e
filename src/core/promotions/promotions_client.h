#pragma once

#include "core/process_singleton.h"

#include <QJsonArray>
#include <QObject>
#include <QUrl>
#include <QCoro/QCoroTask>
#include <stdexcept>

class QNetworkAccessManager;

namespace kav {

// The list could not be had: no connection, a status outside 200..299 or not a JSON array.
class PromotionsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The promotions service's own HTTP client, shared by every slot and separate from the backend
// client: no base address, default headers or time-outs, and never a session token.
class PromotionsClient : public QObject {
  Q_OBJECT
 public:
  // Sends through `network`, which must outlive the client; without one it owns its own.
  PromotionsClient(QUrl serviceUrl, QNetworkAccessManager& network, QObject* parent = nullptr);
  explicit PromotionsClient(QUrl serviceUrl, QObject* parent = nullptr);
  ~PromotionsClient() override;

  static PromotionsClient* instance() { return ProcessSingleton<PromotionsClient>::instance(); }
  // The service address given to the build.
  static QUrl serviceUrlFromBuild();

  const QUrl& serviceUrl() const { return m_serviceUrl; }

  // GET /api/promos?key=all. Throws PromotionsError.
  QCoro::Task<QJsonArray> fetchPromotions();
  // POST /api/promos/track for one impression; failures are swallowed.
  QCoro::Task<> trackImpression(QString promotionId);

 private:
  QUrl address(const QString& path) const;

  QUrl m_serviceUrl;
  QNetworkAccessManager* m_network;
};

}  // namespace kav
