#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

namespace kav::server {

// One request as the connection read it: the head is checked, the body complete.
struct HttpRequest {
  QByteArray method;
  QString path;  // decoded, without the query
  QUrlQuery query;
  bool http10 = false;
  QList<QPair<QByteArray, QByteArray>> headers;  // names in lower case
  QByteArray body;
  QHostAddress peer;

  // The first value of a header (`name` in lower case).
  QByteArray header(const QByteArray& name) const;
  bool hasHeader(const QByteArray& name) const;
  // Whether the client asked to close the connection after this answer.
  bool wantsClose() const;
};

struct HttpResponse {
  int status = 200;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  QByteArray contentType;

  static HttpResponse json(const QJsonObject& object, int status = 200);
  static HttpResponse json(const QJsonArray& array, int status = 200);
  // {"error": text}, the shape the app shows.
  static HttpResponse error(int status, const QString& text);
  static HttpResponse bytes(QByteArray contentType, QByteArray body, int status = 200);

  HttpResponse& addHeader(QByteArray name, QByteArray value);
  // Status line, headers and (unless `headOnly`) the body.
  QByteArray serialize(bool headOnly, bool close) const;
};

QByteArray reasonPhrase(int status);

}  // namespace kav::server
