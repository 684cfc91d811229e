#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace kav {

// The three-way value of an asynchronous controller: loading, data or error. A reload keeps
// the last data visible (`previous`) so views do not flash empty.
template <typename T>
class AsyncValue {
 public:
  enum class Status { Loading, Data, Error };

  static AsyncValue loading() { return AsyncValue(Status::Loading, std::nullopt, {}); }
  static AsyncValue data(T value) { return AsyncValue(Status::Data, std::move(value), {}); }
  static AsyncValue error(QString message) { return AsyncValue(Status::Error, std::nullopt, std::move(message)); }

  Status status() const { return m_status; }
  bool isLoading() const { return m_status == Status::Loading; }
  bool hasData() const { return m_status == Status::Data; }
  bool hasError() const { return m_status == Status::Error; }
  const T& value() const { return *m_value; }
  const std::optional<T>& valueOrNone() const { return m_value; }
  const QString& errorMessage() const { return m_error; }

  friend bool operator==(const AsyncValue&, const AsyncValue&) = default;

 private:
  AsyncValue(Status status, std::optional<T> value, QString error)
      : m_status(status), m_value(std::move(value)), m_error(std::move(error)) {}

  Status m_status;
  std::optional<T> m_value;
  QString m_error;
};

}  // namespace kav
