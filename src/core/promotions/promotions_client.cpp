/*
 * Fetches the promotions list and reports impressions over HTTP as coroutines. Both requests build
 * their URL with address(), send through the same network manager and hold the reply in a
 * ReplyGuard while suspended. The list request turns a bad outcome into PromotionsError, while
 * impression tracking never looks at the outcome. The destructor aborts replies still in flight so
 * that waiting coroutines can finish first.
 */
#include "core/promotions/promotions_client.h"

#include "core/promotions/promotion.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>
#include <QCoro/QCoroNetworkReply>
#include <memory>

namespace kav {

namespace {

// Deletes a reply once done with it, unless its network manager has already taken it down.
class ReplyGuard {
 public:
  explicit ReplyGuard(QNetworkReply* reply) : m_reply(reply) {}
  ReplyGuard(const ReplyGuard&) = delete;
  ReplyGuard& operator=(const ReplyGuard&) = delete;
  // Deferred deletion matters because the coroutine may resume from the reply's own finished
  // signal, when the reply is still in use.
  ~ReplyGuard() {
    if (m_reply) m_reply->deleteLater();
  }
  QNetworkReply* get() const { return m_reply.data(); }
  QNetworkReply* operator->() const { return m_reply.data(); }

 private:
  QPointer<QNetworkReply> m_reply;
};

// A reply without an HTTP status reads as 0 and fails the range. Redirect-class answers such as
// 304 fail too, even with NoError.
bool succeeded(QNetworkReply& reply) {
  const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  return reply.error() == QNetworkReply::NoError && status >= 200 && status <= 299;
}

}  // namespace

PromotionsClient::PromotionsClient(QUrl serviceUrl, QNetworkAccessManager& network, QObject* parent)
    : QObject(parent), m_serviceUrl(std::move(serviceUrl)), m_network(&network) {}

PromotionsClient::PromotionsClient(QUrl serviceUrl, QObject* parent)
    : QObject(parent), m_serviceUrl(std::move(serviceUrl)), m_network(new QNetworkAccessManager(this)) {}

PromotionsClient::~PromotionsClient() {
  // An awaited reply resumes its coroutine only when it finishes; the manager would delete the
  // ones still in flight without that, leaving their coroutines suspended for good.
  for (QNetworkReply* reply : m_network->findChildren<QNetworkReply*>()) reply->abort();
}

QUrl PromotionsClient::serviceUrlFromBuild() { return QUrl(QStringLiteral(KAVENDUM_PROMOTIONS_URL)); }

// Plain joining keeps a path in the base: "/v1/" plus "/api/promos" ends in "/v1/api/promos",
// where QUrl::resolved() would drop "/v1".
QUrl PromotionsClient::address(const QString& path) const {
  QString base = m_serviceUrl.toString();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return QUrl(base + path);
}

QCoro::Task<QJsonArray> PromotionsClient::fetchPromotions() {
  QUrl url = address(QStringLiteral("/api/promos"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("key"), QStringLiteral("all"));
  url.setQuery(query);
  ReplyGuard reply(m_network->get(QNetworkRequest(url)));
  co_await reply.get();
  // The reply can be deleted during the wait, so the guard is checked for null before it is
  // dereferenced.
  if (!reply.get() || !succeeded(*reply.get())) throw PromotionsError("promotions list not available");
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &error);
  // An empty body fails to parse and throws; "[]" is a valid, empty list.
  if (error.error != QJsonParseError::NoError || !document.isArray())
    throw PromotionsError("promotions list is not a JSON array");
  co_return document.array();
}

QCoro::Task<> PromotionsClient::trackImpression(QString promotionId) {
  QNetworkRequest request(address(QStringLiteral("/api/promos/track")));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  const QJsonObject body{{QStringLiteral("id"), promotionId},
                         {QStringLiteral("type"), QStringLiteral("impression")},
                         {QStringLiteral("source"), promotionSource}};
  ReplyGuard reply(m_network->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
  // Nothing reads the reply afterwards, so an HTTP or network error still completes the task
  // normally.
  co_await reply.get();
}

}  // namespace kav

#include "moc_promotions_client.cpp"
