#pragma once

#include "convert_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kav {

// What the convert view keeps for itself: the texts built from the state and the snack message
// after a run. It lives as long as the view, so a run that finishes after the view is gone
// reports nothing; the running flag is the controller's.
class ConvertViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool running READ running NOTIFY runningChanged)
  Q_PROPERTY(QString pickCardTitle READ pickCardTitle NOTIFY textsChanged)
  Q_PROPERTY(QString selectedText READ selectedText NOTIFY textsChanged)
  Q_PROPERTY(QString convertButtonText READ convertButtonText NOTIFY textsChanged)
  // The running batch: bar, "42%" and "about 40 s left".
  Q_PROPERTY(bool progressKnown READ progressKnown NOTIFY progressChanged)
  Q_PROPERTY(double progressValue READ progressValue NOTIFY progressChanged)
  Q_PROPERTY(QString progressPercent READ progressPercent NOTIFY progressChanged)
  Q_PROPERTY(QString progressTimeLeft READ progressTimeLeft NOTIFY progressChanged)

 public:
  // Without a controller the process-wide one is used.
  explicit ConvertViewModel(QObject* parent = nullptr, ConvertController* controller = nullptr);

  // The controller's batch, whichever view started it.
  bool running() const;
  QString pickCardTitle() const;
  QString selectedText() const;
  QString convertButtonText() const;

  bool progressKnown() const { return m_controller && m_controller->progress().known(); }
  double progressValue() const { return m_controller ? m_controller->progress().value() : 0.0; }
  QString progressPercent() const { return m_controller ? m_controller->progress().percent() : QString(); }
  QString progressTimeLeft() const { return m_controller ? m_controller->progress().timeLeft() : QString(); }
  // Whether a cancel left this image unconverted in the last run.
  Q_INVOKABLE bool isNotDone(const QString& path) const { return m_notDone.contains(path); }

  // The name shown for a picked image: its last path segment.
  Q_INVOKABLE QString displayName(const QString& path) const;

  Q_INVOKABLE void pickImages();
  Q_INVOKABLE void pickOutputFolder();
  // Runs the batch and reports its outcome through `snackMessage`.
  Q_INVOKABLE void convert();
  QCoro::Task<> convertAndReport();
  // Stops the batch after the image in hand.
  Q_INVOKABLE void cancel();

 signals:
  void runningChanged();
  void textsChanged();
  void snackMessage(const QString& message);
  void progressChanged();

 private:

  QPointer<ConvertController> m_controller;
  QStringList m_notDone;
};

}  // namespace kav
