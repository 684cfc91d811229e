#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QSize>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kav {

// Loads one thumbnail's frame: loading, then ready (with the image) or failed. The frame is asked
// for once the box has a size (a layout may give it one only after creation), in device pixels,
// and again whenever the path changes: a reused delegate must not keep another video's frame.
class VideoThumbnailSource : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
  Q_PROPERTY(double atSeconds READ atSeconds WRITE setAtSeconds NOTIFY pathChanged)
  Q_PROPERTY(QSize pixelSize READ pixelSize WRITE setPixelSize NOTIFY pixelSizeChanged)
  Q_PROPERTY(qreal devicePixelRatio READ devicePixelRatio WRITE setDevicePixelRatio NOTIFY pixelSizeChanged)
  Q_PROPERTY(bool ready READ ready NOTIFY statusChanged)
  Q_PROPERTY(bool failed READ failed NOTIFY statusChanged)
  Q_PROPERTY(QUrl image READ image NOTIFY statusChanged)

 public:
  using QObject::QObject;

  QString path() const { return m_path; }
  void setPath(const QString& path);
  // Where to take the frame, in seconds from the start (0: the first frame).
  double atSeconds() const { return m_atSeconds; }
  void setAtSeconds(double seconds);
  QSize pixelSize() const { return m_pixelSize; }
  void setPixelSize(QSize size);
  qreal devicePixelRatio() const { return m_devicePixelRatio; }
  void setDevicePixelRatio(qreal ratio);
  // The size of the frame to draw: the box in device pixels.
  static QSize frameSize(QSize box, qreal devicePixelRatio);
  bool ready() const { return m_ready; }
  bool failed() const { return m_failed; }
  QUrl image() const { return m_image; }

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void pathChanged();
  void pixelSizeChanged();
  void statusChanged();

 private:
  QString m_path;
  double m_atSeconds = 0;
  void startWhenSized();
  void restart();

  QSize m_pixelSize;
  qreal m_devicePixelRatio = 1.0;
  bool m_complete = false;
  bool m_started = false;
  // Which request a finished load answers: only the latest one is shown.
  int m_request = 0;
  bool m_ready = false;
  bool m_failed = false;
  QUrl m_image;
};

}  // namespace kav
