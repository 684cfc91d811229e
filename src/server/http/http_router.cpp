#include "server/http/http_router.h"

#include <QStringList>
#include <algorithm>
#include <exception>

namespace kav::server {

void HttpRouter::route(const QByteArray& method, const QString& path, Handler handler) {
  m_routes[path].insert(method, std::move(handler));
}

namespace {

QCoro::Task<HttpResponse> answered(HttpResponse response) { co_return response; }

}  // namespace

void HttpRouter::route(const QByteArray& method, const QString& path, PlainHandler handler) {
  route(method, path, Handler([handler = std::move(handler)](HttpRequest request, std::shared_ptr<RequestScope>) {
    return answered(handler(request));
  }));
}

QCoro::Task<HttpResponse> HttpRouter::dispatch(HttpRequest request, std::shared_ptr<RequestScope> scope) const {
  const auto path = m_routes.constFind(request.path);
  if (path == m_routes.constEnd()) co_return HttpResponse::error(404, QStringLiteral("Not found."));
  const QByteArray method = request.method == "HEAD" ? QByteArray("GET") : request.method;
  const auto handler = path->constFind(method);
  if (handler == path->constEnd()) {
    QList<QByteArray> allowed = path->keys();
    if (allowed.contains("GET")) allowed << "HEAD";
    std::sort(allowed.begin(), allowed.end());
    HttpResponse refused = HttpResponse::error(405, QStringLiteral("This address does not take %1.").arg(QString::fromLatin1(request.method)));
    refused.addHeader("Allow", allowed.join(", "));
    co_return refused;
  }
  // A copy in this frame: the handler's captures must outlive its coroutine.
  const Handler run = *handler;
  try {
    co_return co_await run(std::move(request), std::move(scope));
  } catch (const std::exception&) {
    co_return HttpResponse::error(500, QStringLiteral("The server failed to answer this request."));
  }
}

}  // namespace kav::server

#include "moc_http_router.cpp"
