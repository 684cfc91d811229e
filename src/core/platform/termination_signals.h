#pragma once

#include <QObject>

class QSocketNotifier;

namespace kav {

// SIGTERM and SIGINT as a Qt signal on the event loop, where a clean stop can be done; a signal
// handler itself may do almost nothing safely. One per process.
class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;

 signals:
  void received(int signalNumber);

 private:
  QSocketNotifier* m_notifier = nullptr;
};

}  // namespace kav
