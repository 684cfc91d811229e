#pragma once

#include <QString>
#include <stdexcept>

namespace kav {

// A file operation outside the tool failed (copy, folder creation, writing a list).
class FileError : public std::runtime_error {
 public:
  explicit FileError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
  const QString& message() const { return m_message; }

 private:
  QString m_message;
};

}  // namespace kav
