#pragma once

#include <QString>
#include <stdexcept>

namespace kav {

// A failure of the HTML conversion whose message is meant for the user as it stands.
class HtmlToVideoException : public std::runtime_error {
 public:
  explicit HtmlToVideoException(QString message)
      : std::runtime_error(message.toStdString()), m_message(std::move(message)) {}

  const QString& message() const { return m_message; }

 private:
  QString m_message;
};

}  // namespace kav
