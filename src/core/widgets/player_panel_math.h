#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace kav {

// The numbers of the video player panel, kept out of QML so they can be tested.
namespace player_panel {
// "m:ss": whole minutes (never wrapped into hours) and two-digit seconds.
QString formatTime(qint64 milliseconds);
qint64 clampPosition(qint64 position, qint64 duration);
// Where a skip by `delta` lands, inside [0, duration].
qint64 seekTarget(qint64 position, qint64 delta, qint64 duration);
qint64 sliderMaximum(qint64 duration);
qint64 sliderValue(qint64 position, qint64 duration);
// A dragged slider value to a millisecond, halves away from zero.
qint64 roundToMillisecond(double value);
// width / height, or 1 when not ready or a side is zero.
double aspectRatio(bool ready, int width, int height);
}  // namespace player_panel

class PlayerPanelMath : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE QString formatTime(double milliseconds) const { return player_panel::formatTime(qint64(milliseconds)); }
  Q_INVOKABLE double clampPosition(double position, double duration) const {
    return double(player_panel::clampPosition(qint64(position), qint64(duration)));
  }
  Q_INVOKABLE double seekTarget(double position, double delta, double duration) const {
    return double(player_panel::seekTarget(qint64(position), qint64(delta), qint64(duration)));
  }
  Q_INVOKABLE double sliderMaximum(double duration) const { return double(player_panel::sliderMaximum(qint64(duration))); }
  Q_INVOKABLE double sliderValue(double position, double duration) const {
    return double(player_panel::sliderValue(qint64(position), qint64(duration)));
  }
  Q_INVOKABLE double roundToMillisecond(double value) const { return double(player_panel::roundToMillisecond(value)); }
  Q_INVOKABLE double aspectRatio(bool ready, int width, int height) const {
    return player_panel::aspectRatio(ready, width, height);
  }
};

}  // namespace kav
