#pragma once

#include "convert_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kav {

// What the convert view keeps for itself: the running flag, the texts built from the state,
// and the snack message after a run. It lives as long as the view, so a run that finishes
// after the view is gone reports nothing.
class ConvertViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool running READ running NOTIFY runningChanged)
  Q_PROPERTY(QString pickCardTitle READ pickCardTitle NOTIFY textsChanged)
  Q_PROPERTY(QString selectedText READ selectedText NOTIFY textsChanged)
  Q_PROPERTY(QString convertButtonText READ convertButtonText NOTIFY textsChanged)

 public:
  // Without a controller the process-wide one is used.
  explicit ConvertViewModel(QObject* parent = nullptr, ConvertController* controller = nullptr);

  bool running() const { return m_running; }
  QString pickCardTitle() const;
  QString selectedText() const;
  QString convertButtonText() const;

  // The name shown for a picked image: its last path segment.
  Q_INVOKABLE QString displayName(const QString& path) const;

  Q_INVOKABLE void pickImages();
  Q_INVOKABLE void pickOutputFolder();
  // Runs the batch and reports its outcome through `snackMessage`.
  Q_INVOKABLE void convert();
  QCoro::Task<> convertAndReport();

 signals:
  void runningChanged();
  void textsChanged();
  void snackMessage(const QString& message);

 private:
  void setRunning(bool running);

  QPointer<ConvertController> m_controller;
  bool m_running = false;
};

}  // namespace kav
