#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/QQmlEngine>
#include <QtQml/qqmlregistration.h>

namespace kav {

// The QML side of a drop from the file manager: a drop target offers the dropped URLs, runs the
// action its click runs (that action's pick takes them), then withdraws them and names what the
// pick skipped in one message.
class FileDropStage : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString lastSkippedMessage READ lastSkippedMessage NOTIFY skipped)

 public:
  // No default argument, so QML takes the process-wide instance through create().
  explicit FileDropStage(QObject* parent);
  static FileDropStage* instance();
  static FileDropStage* create(QQmlEngine*, QJSEngine*);

  Q_INVOKABLE void offer(const QList<QUrl>& urls);
  // Ends the drop; answers the message naming what its pick skipped (empty: nothing skipped).
  Q_INVOKABLE QString withdraw();
  // True when a drag carries at least one local file or folder.
  Q_INVOKABLE static bool carriesFiles(const QList<QUrl>& urls);

  QString lastSkippedMessage() const { return m_lastSkipped; }

 signals:
  void skipped(const QString& message);

 private:
  QString m_lastSkipped;
  QString m_dropSkipped;
};

}  // namespace kav
