#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/QQmlEngine>
#include <QtQml/qqmlregistration.h>

namespace kav {

// The list of keyboard shortcuts (F1, or the row under Info) and whether it is shown. Key names
// are the platform's own ("Ctrl+Shift+Z" here, "Ctrl+Y" on Windows for redo).
class KeyboardHelp : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
  // Groups {title, rows: [{keys, action}]}.
  Q_PROPERTY(QVariantList groups READ groups CONSTANT)

 public:
  // No default argument, so QML takes the process-wide instance through create().
  explicit KeyboardHelp(QObject* parent);
  static KeyboardHelp* instance();
  static KeyboardHelp* create(QQmlEngine*, QJSEngine*);

  bool shown() const { return m_shown; }
  static QVariantList groups();
  // The platform's text for a standard key (QKeySequence::StandardKey), first binding only.
  static QString standardKeyText(int standardKey);

  Q_INVOKABLE void show();
  Q_INVOKABLE void hide();


 signals:
  void shownChanged();

 private:
  bool m_shown = false;
};

}  // namespace kav
