#include "server/http/http_message.h"

#include <QJsonDocument>

namespace kav::server {

QByteArray HttpRequest::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers)
    if (key == name) return value;
  return {};
}

bool HttpRequest::hasHeader(const QByteArray& name) const {
  for (const auto& header : headers)
    if (header.first == name) return true;
  return false;
}

bool HttpRequest::wantsClose() const {
  const QByteArray connection = header("connection").toLower();
  if (http10) return !connection.contains("keep-alive");
  return connection.contains("close");
}

HttpResponse HttpResponse::json(const QJsonObject& object, int status) {
  return bytes("application/json", QJsonDocument(object).toJson(QJsonDocument::Compact), status);
}

HttpResponse HttpResponse::json(const QJsonArray& array, int status) {
  return bytes("application/json", QJsonDocument(array).toJson(QJsonDocument::Compact), status);
}

HttpResponse HttpResponse::error(int status, const QString& text) {
  return json(QJsonObject{{QStringLiteral("error"), text}}, status);
}

HttpResponse HttpResponse::bytes(QByteArray contentType, QByteArray body, int status) {
  HttpResponse response;
  response.status = status;
  response.contentType = std::move(contentType);
  response.body = std::move(body);
  return response;
}

HttpResponse& HttpResponse::addHeader(QByteArray name, QByteArray value) {
  headers.append({std::move(name), std::move(value)});
  return *this;
}

QByteArray HttpResponse::serialize(bool headOnly, bool close) const {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
  if (!contentType.isEmpty()) out += "Content-Type: " + contentType + "\r\n";
  out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  for (const auto& [name, value] : headers) out += name + ": " + value + "\r\n";
  out += close ? "Connection: close\r\n\r\n" : "\r\n";
  if (!headOnly) out += body;
  return out;
}

QByteArray reasonPhrase(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 417: return "Expectation Failed";
    case 422: return "Unprocessable Entity";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    default: return status < 400 ? "OK" : "Error";
  }
}

}  // namespace kav::server
