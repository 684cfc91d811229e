#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <optional>
#include <stdexcept>

namespace kav {

// A failure of the HTTP client itself: the request did not end with a status of 200 to 299.
// Callers catch it and turn it into "no result"; other exceptions mean a bug or a bad reply shape.
class ApiError : public std::runtime_error {
 public:
  enum class Kind { connectionFailed, connectTimeout, sendTimeout, receiveTimeout, cancelled, badStatus };

  ApiError(Kind kind, int statusCode, QByteArray body, const QString& detail);

  Kind kind() const { return m_kind; }
  // 0 when no response arrived.
  int statusCode() const { return m_statusCode; }
  // The raw reply body of a failed request (empty when none arrived).
  const QByteArray& body() const { return m_body; }
  bool isTimeout() const;
  // The text member "error" of a JSON object body, when there is one.
  std::optional<QString> serverMessage() const;

 private:
  Kind m_kind;
  int m_statusCode;
  QByteArray m_body;
};

}  // namespace kav
