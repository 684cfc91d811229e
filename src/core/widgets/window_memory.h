#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QRect>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

namespace kav {

// Where a window saved on a screen comes back: as saved when its top edge (where it is moved
// from) shows enough on one of the screens, else centred on the screen it was on, or the first
// one. Never larger than that screen's free area. Empty when nothing was saved.
QRect placedOnScreens(QRect saved, const QList<QRect>& screens);

// Keeps the window's size, place and maximised state in the preferences, per screen, and gives
// them back at the next start.
class WindowMemory : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QWindow* window READ window WRITE setWindow NOTIFY windowChanged)

 public:
  explicit WindowMemory(QObject* parent = nullptr);
  ~WindowMemory() override;

  QWindow* window() const { return m_window; }
  void setWindow(QWindow* window);

  void classBegin() override {}
  bool eventFilter(QObject* watched, QEvent* event) override;
  void componentComplete() override;

  static QString geometryKey(const QString& screenName);
  static QString maximisedKey(const QString& screenName);
  static const QString lastScreenKey;

 signals:
  void windowChanged();

 private:
  void restore();
  void remember();
  void save() const;

  QPointer<QWindow> m_window;
  QRect m_normalGeometry;
  bool m_maximised = false;
  QString m_screenName;
  bool m_restored = false;
};

}  // namespace kav
