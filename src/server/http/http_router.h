#pragma once

#include "server/http/http_message.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

namespace kav::server {

// The life of one request on the server side: ends when the client hangs up or the server stops,
// so that long work (a render) can stop instead of answering nobody.
class RequestScope : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  bool hasEnded() const { return m_ended; }
  void end() {
    if (m_ended) return;
    m_ended = true;
    emit ended();
  }

 signals:
  void ended();

 private:
  bool m_ended = false;
};

// Method and exact path to handler. A known path asked with another method is 405 with Allow;
// HEAD is served by the GET handler without the body.
class HttpRouter {
 public:
  using Handler = std::function<QCoro::Task<HttpResponse>(HttpRequest, std::shared_ptr<RequestScope>)>;
  using PlainHandler = std::function<HttpResponse(const HttpRequest&)>;

  void route(const QByteArray& method, const QString& path, Handler handler);
  void route(const QByteArray& method, const QString& path, PlainHandler handler);

  // Never throws: a failing handler answers 500.
  QCoro::Task<HttpResponse> dispatch(HttpRequest request, std::shared_ptr<RequestScope> scope) const;

 private:
  QHash<QString, QHash<QByteArray, Handler>> m_routes;
};

}  // namespace kav::server
