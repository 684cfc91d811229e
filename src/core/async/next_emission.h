#pragma once

#include <QObject>
#include <QPointer>
#include <QCoro/QCoroTask>
#include <coroutine>

namespace kav {

// co_await nextEmission(sender, &Sender::signal): resumes once, from the event loop, after the
// next emission. qCoro(sender, signal) (QCoro 0.8) posts one resumption per emission, so a
// signal emitted twice before the first is delivered resumes a wait that has already ended and
// been freed. Here the connection is single-shot: later emissions post nothing.
// If the sender is destroyed first, the wait never resumes (as with qCoro).
template <typename Sender, typename Signal>
class NextEmission {
 public:
  NextEmission(Sender* sender, Signal signal) : m_sender(sender), m_signal(signal) {}
  bool await_ready() const noexcept { return m_sender.isNull(); }
  void await_suspend(std::coroutine_handle<> waiting) {
    QObject::connect(
        m_sender.data(), m_signal, m_sender.data(), [waiting] { waiting.resume(); },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
  }
  void await_resume() const noexcept {}

 private:
  QPointer<Sender> m_sender;
  Signal m_signal;
};

template <typename Sender, typename Signal>
QCoro::Task<> nextEmission(Sender* sender, Signal signal) {
  co_await NextEmission<Sender, Signal>(sender, signal);
}

}  // namespace kav
