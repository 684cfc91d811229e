#pragma once

#include <QTimer>
#include <functional>

namespace kav {

// A single pending timeout that can be replaced or cancelled; tests drive a fake one instead
// of waiting.
class OneShotTimer {
 public:
  virtual ~OneShotTimer() = default;
  // Replaces any pending timeout.
  virtual void start(int milliseconds, std::function<void()> onTimeout) = 0;
  virtual void cancel() = 0;
  virtual bool isPending() const = 0;
};

class QtOneShotTimer final : public OneShotTimer {
 public:
  QtOneShotTimer() {
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      if (m_onTimeout) m_onTimeout();
    });
  }
  void start(int milliseconds, std::function<void()> onTimeout) override {
    m_onTimeout = std::move(onTimeout);
    m_timer.start(milliseconds);
  }
  void cancel() override { m_timer.stop(); }
  bool isPending() const override { return m_timer.isActive(); }

 private:
  QTimer m_timer;
  std::function<void()> m_onTimeout;
};

}  // namespace kav
