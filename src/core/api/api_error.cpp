/*
 * Classifies failed requests and digs a readable server text out of the raw reply body, with
 * `std::nullopt` as the answer whenever the body does not fit.
 */
#include "core/api/api_error.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

namespace kav {

ApiError::ApiError(Kind kind, int statusCode, QByteArray body, const QString& detail)
    : std::runtime_error(detail.toStdString()), m_kind(kind), m_statusCode(statusCode), m_body(std::move(body)) {}

bool ApiError::isTimeout() const {
  return m_kind == Kind::connectTimeout || m_kind == Kind::sendTimeout || m_kind == Kind::receiveTimeout;
}

std::optional<QString> ApiError::serverMessage() const {
  if (m_body.isEmpty()) return std::nullopt;
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(m_body);
  // Invalid UTF-8 is rejected here; `toUtf8()` would otherwise hand the parser replacement
  // characters as if they were the server's text.
  if (decoder.hasError()) return std::nullopt;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  if (!document.isObject()) return std::nullopt;
  const QJsonValue message = document.object().value(QStringLiteral("error"));
  if (!message.isString()) return std::nullopt;
  return message.toString();
}

}  // namespace kav
