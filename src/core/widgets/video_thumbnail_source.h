#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QSize>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kav {

// Loads one thumbnail's first frame once: loading, then ready (with the image) or failed.
class VideoThumbnailSource : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
  Q_PROPERTY(QSize pixelSize READ pixelSize WRITE setPixelSize NOTIFY pixelSizeChanged)
  Q_PROPERTY(bool ready READ ready NOTIFY statusChanged)
  Q_PROPERTY(bool failed READ failed NOTIFY statusChanged)
  Q_PROPERTY(QUrl image READ image NOTIFY statusChanged)

 public:
  using QObject::QObject;

  QString path() const { return m_path; }
  void setPath(const QString& path);
  QSize pixelSize() const { return m_pixelSize; }
  void setPixelSize(QSize size);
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
  QSize m_pixelSize{236, 133};
  bool m_started = false;
  bool m_ready = false;
  bool m_failed = false;
  QUrl m_image;
};

}  // namespace kav
