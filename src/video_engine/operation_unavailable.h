#pragma once

#include <QString>
#include <exception>
#include <string>

namespace kav {

// Thrown by an engine implementation that does not provide an operation at all, so callers
// can fall back to another operation instead of reporting a failed export.
class EngineOperationUnavailable : public std::exception {
 public:
  explicit EngineOperationUnavailable(QString operation)
      : m_operation(std::move(operation)),
        m_what(QStringLiteral("This engine does not provide %1").arg(m_operation).toStdString()) {}

  const QString& operation() const { return m_operation; }
  const char* what() const noexcept override { return m_what.c_str(); }

 private:
  QString m_operation;
  std::string m_what;
};

}  // namespace kav
