/*
 * Turns each backend call into one coroutine run that ends in a 2xx response or an ApiError. The
 * public verbs only shape their arguments and hand over to send, which builds the address through
 * urlFor, starts the reply, and sets a watchdog on it before waiting. The watchdog may abort the
 * reply, so its verdict is read before the status is judged. A bad path throws
 * std::invalid_argument instead, which surfaces through the returned task because send is a
 * coroutine.
 */
#include "core/api/api_client.h"

#include "core/api/network_log.h"
#include "core/api/request_watchdog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QCoro/QCoroNetworkReply>
#include <stdexcept>

namespace kav {

namespace {

// Deletes a reply once done with it, unless its network manager has already taken it down.
class ReplyGuard {
 public:
  explicit ReplyGuard(QNetworkReply* reply) : m_reply(reply) {}
  ReplyGuard(const ReplyGuard&) = delete;
  ReplyGuard& operator=(const ReplyGuard&) = delete;
  ~ReplyGuard() {
    if (m_reply) m_reply->deleteLater();
  }
  QNetworkReply* get() const { return m_reply.data(); }
  QNetworkReply* operator->() const { return m_reply.data(); }

 private:
  // Turns null when the network manager deletes the reply first, so the destructor cannot touch a
  // dead object.
  QPointer<QNetworkReply> m_reply;
};

bool sameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port();
}

}  // namespace

ApiClientConfig ApiClientConfig::fromBuild() {
  // QStringLiteral needs the build to define the address as a quoted string literal.
  return ApiClientConfig{.baseUrl = QUrl(QStringLiteral(KAVENDUM_BACKEND_URL))};
}

QJsonValue ApiResponse::json() const {
  if (body.isEmpty()) return QJsonValue(QJsonValue::Undefined);
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError) return QJsonValue(QJsonValue::Undefined);
  // Only objects and arrays count: a body such as 42 gives undefined, just like broken JSON.
  if (document.isObject()) return document.object();
  if (document.isArray()) return document.array();
  return QJsonValue(QJsonValue::Undefined);
}

ApiClient::ApiClient(ApiClientConfig config, QNetworkAccessManager& network, QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_network(&network) {}

ApiClient::ApiClient(ApiClientConfig config, QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_network(new QNetworkAccessManager(this)) {}

// Deletes no manager by hand: one made by the client is its QObject child, and a borrowed one
// stays with its owner.
ApiClient::~ApiClient() = default;

QUrl ApiClient::urlFor(const QString& path) const {
  // The leading slash ends the host part: without it, ".example" would lengthen the host name.
  // "//" and backslashes are refused because they can be read as the start of another host.
  if (!path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1String("//")) || path.contains(QLatin1Char('\\')))
    throw std::invalid_argument("backend path must be relative to the base address");
  QString base = m_config.baseUrl.toString();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  const QUrl url(base + path, QUrl::StrictMode);
  if (!url.isValid() || !sameOrigin(url, m_config.baseUrl))
    throw std::invalid_argument("backend path must stay on the base address");
  return url;
}

QCoro::Task<ApiResponse> ApiClient::get(const QString& path, ApiRequestOptions options) {
  return send("GET", path, {}, std::move(options));
}

QCoro::Task<ApiResponse> ApiClient::deleteResource(const QString& path, ApiRequestOptions options) {
  return send("DELETE", path, {}, std::move(options));
}

QCoro::Task<ApiResponse> ApiClient::post(const QString& path, QByteArray jsonBody, ApiRequestOptions options) {
  return send("POST", path, std::move(jsonBody), std::move(options));
}

QCoro::Task<ApiResponse> ApiClient::post(const QString& path, const QJsonObject& body, ApiRequestOptions options) {
  return send("POST", path, QJsonDocument(body).toJson(QJsonDocument::Compact), std::move(options));
}

// Parameters are taken by value because the coroutine outlives the caller's arguments once it
// suspends.
QCoro::Task<ApiResponse> ApiClient::send(QByteArray verb, QString path, QByteArray body, ApiRequestOptions options) {
  QNetworkRequest request(urlFor(path));
  request.setRawHeader("Accept", "application/json");
  if (options.bearerToken) request.setRawHeader("Authorization", "Bearer " + options.bearerToken->toUtf8());
  // A redirect elsewhere would carry the session header to another host.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  if (verb == "POST") request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));

  // A handle cancelled beforehand stops here, so nothing goes out on the network.
  if (options.cancelHandle && options.cancelHandle->isCancelled())
    throw ApiError(ApiError::Kind::cancelled, 0, {}, QStringLiteral("request cancelled"));

  // Only POST carries a body; for other verbs the body argument is ignored. The guard is declared
  // before the watchdog, so it is destroyed after it.
  ReplyGuard reply(
      verb == "POST" ? m_network->post(request, body) : m_network->sendCustomRequest(request, verb));
  RequestWatchdog watchdog(reply.get(),
                           RequestWatchdog::Limits{.connect = m_config.connectTimeout,
                                                   .send = options.sendTimeout,
                                                   .receive = options.receiveTimeout.value_or(m_config.receiveTimeout)},
                           options.cancelHandle.get());

  qCDebug(kavNetwork) << verb << request.url().path();
  co_await reply.get();
  // The reply can vanish during the wait along with its manager, so it must be checked before any
  // use below.
  if (!reply.get()) throw ApiError(ApiError::Kind::connectionFailed, 0, {}, QStringLiteral("client shut down"));

  // Without an HTTP response the attribute is missing and toInt gives 0.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  QByteArray replyBody = reply->readAll();
  if (status < 200 || status > 299 || reply->error() != QNetworkReply::NoError)
    qCDebug(kavNetwork) << verb << request.url().path() << "ended with status" << status << reply->errorString();
  // An abort can come after a 200 header has arrived. Tested later, such a time-out would be
  // reported as badStatus with status 200. If both flags are set, the time-out wins over the
  // cancel.
  if (const auto expired = watchdog.expired())
    throw ApiError(*expired, status, std::move(replyBody), QStringLiteral("request timed out"));
  if (watchdog.wasCancelled())
    throw ApiError(ApiError::Kind::cancelled, status, std::move(replyBody), QStringLiteral("request cancelled"));
  if (status >= 200 && status <= 299 && reply->error() == QNetworkReply::NoError)
    co_return ApiResponse{.statusCode = status, .body = std::move(replyBody)};
  if (status != 0)
    throw ApiError(ApiError::Kind::badStatus, status, std::move(replyBody),
                   QStringLiteral("backend answered with status %1").arg(status));
  throw ApiError(ApiError::Kind::connectionFailed, 0, {}, reply->errorString());
}

}  // namespace kav

#include "moc_api_client.cpp"
