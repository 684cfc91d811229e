/*
 * The signal handler only writes the signal's number into a socket pair; a notifier on the other
 * end wakes the event loop, which emits it as a Qt signal.
 */
#include "core/platform/termination_signals.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace kav {

namespace {

int signalPipe[2] = {-1, -1};

void forwardSignal(int signalNumber) {
  const char byte = static_cast<char>(signalNumber);
  [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  // Without the pair no handler is installed, so both signals keep the behaviour they had.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) return;
  m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, [this] {
    // The socket is non-blocking, so the loop drains all waiting bytes and ends when none is left.
    char byte = 0;
    while (::read(signalPipe[0], &byte, 1) == 1) emit received(byte);
  });
  struct sigaction action{};
  action.sa_handler = forwardSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signalNumber : {SIGTERM, SIGINT}) ::sigaction(signalNumber, &action, nullptr);
  // A client that hangs up mid-answer must not end the process.
  ::signal(SIGPIPE, SIG_IGN);
}

TerminationSignals::~TerminationSignals() {
  // The handlers go before the descriptors close, or a late signal would write to a closed one.
  for (int signalNumber : {SIGTERM, SIGINT}) ::signal(signalNumber, SIG_DFL);
  for (int& end : signalPipe) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

}  // namespace kav

#include "moc_termination_signals.cpp"
