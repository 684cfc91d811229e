#pragma once

#include <QObject>
#include <memory>

namespace kav {

// Lets a caller abort one request in flight; the request then fails with ApiError::Kind::cancelled.
class ApiCancelHandle : public QObject {
  Q_OBJECT
 public:
  static std::shared_ptr<ApiCancelHandle> create() { return std::make_shared<ApiCancelHandle>(); }

  void cancel();
  bool isCancelled() const { return m_cancelled; }

 signals:
  void cancelled();

 private:
  bool m_cancelled = false;
};

}  // namespace kav
