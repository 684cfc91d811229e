#pragma once

#include <QObject>

namespace kav {

// Turns a dialog's two outcome signals (accepted, rejected) into one that a coroutine can await.
class DialogOutcome : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
 public slots:
  void accept() { emit finished(true); }
  void reject() { emit finished(false); }
 signals:
  void finished(bool accepted);
};

}  // namespace kav
