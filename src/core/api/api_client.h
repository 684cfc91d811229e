#pragma once

#include "core/api/api_cancel_handle.h"
#include "core/api/api_error.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QCoro/QCoroTask>
#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace kav {

struct ApiClientConfig {
  QUrl baseUrl = {};
  std::chrono::milliseconds connectTimeout{12'000};
  std::chrono::milliseconds receiveTimeout{12'000};

  // The backend address given to the build.
  static ApiClientConfig fromBuild();

  friend bool operator==(const ApiClientConfig&, const ApiClientConfig&) = default;
};

struct ApiRequestOptions {
  // Sent as "Authorization: Bearer …"; only ever to the backend base address.
  std::optional<QString> bearerToken = std::nullopt;
  // No limit while the body goes out unless set.
  std::optional<std::chrono::milliseconds> sendTimeout = std::nullopt;
  // Replaces the client's receive time-out for this request.
  std::optional<std::chrono::milliseconds> receiveTimeout = std::nullopt;
  std::shared_ptr<ApiCancelHandle> cancelHandle = nullptr;
};

struct ApiResponse {
  int statusCode = 0;
  QByteArray body;

  // The body as JSON; undefined when it is empty or not JSON.
  QJsonValue json() const;

  friend bool operator==(const ApiResponse&, const ApiResponse&) = default;
};

// The one HTTP client of the maker's backend. Paths are relative to the base address; a status
// outside 200..299, a dropped connection, a time-out or a cancel fail with ApiError. It never logs.
class ApiClient : public QObject {
  Q_OBJECT
 public:
  // Sends through `network`, which must outlive the client; without one it owns its own.
  ApiClient(ApiClientConfig config, QNetworkAccessManager& network, QObject* parent = nullptr);
  explicit ApiClient(ApiClientConfig config, QObject* parent = nullptr);
  ~ApiClient() override;

  QCoro::Task<ApiResponse> get(const QString& path, ApiRequestOptions options = {});
  QCoro::Task<ApiResponse> deleteResource(const QString& path, ApiRequestOptions options = {});
  // `jsonBody` is sent as it stands, so callers control the key order.
  QCoro::Task<ApiResponse> post(const QString& path, QByteArray jsonBody, ApiRequestOptions options = {});
  QCoro::Task<ApiResponse> post(const QString& path, const QJsonObject& body, ApiRequestOptions options = {});

  const ApiClientConfig& config() const { return m_config; }

  // The absolute address of `path` ("/api/…"). Throws std::invalid_argument for anything that
  // would leave the backend's origin, so a session token can never be sent elsewhere.
  QUrl urlFor(const QString& path) const;

 private:
  QCoro::Task<ApiResponse> send(QByteArray verb, QString path, QByteArray body, ApiRequestOptions options);

  ApiClientConfig m_config;
  QNetworkAccessManager* m_network;
};

}  // namespace kav
