#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

namespace kav {

class TemporaryFilesCleaner;
class UrlOpener;

// What a tap on an actionable settings row does: open its address in the browser, clear the
// temporary files and report the space freed, or show the keyboard shortcuts.
class SettingsRowActions : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool clearing READ clearing NOTIFY clearingChanged)

 public:
  // The process-wide URL opener and cleaner.
  explicit SettingsRowActions(QObject* parent = nullptr);
  SettingsRowActions(UrlOpener& opener, TemporaryFilesCleaner& cleaner, QObject* parent = nullptr);

  bool clearing() const { return m_clearing; }
  Q_INVOKABLE void activate(const QString& action, const QString& subtitle);

 signals:
  void clearingChanged();
  void message(const QString& text);

 private:
  QCoro::Task<> runClearing();

  UrlOpener* m_opener = nullptr;
  TemporaryFilesCleaner* m_cleaner = nullptr;
  bool m_clearing = false;
};

}  // namespace kav
