#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kav {

class ExportController;

// The result page's flow: which video it shows, the share and save runs (never both at once)
// and their messages, opening the editor and the one-time review prompt.
class PreviewViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString outputPath READ outputPath NOTIFY resultChanged)
  Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY resultChanged)
  Q_PROPERTY(QString videoTitle READ videoTitle NOTIFY resultChanged)
  Q_PROPERTY(QString videoFormatLine READ videoFormatLine NOTIFY resultChanged)
  Q_PROPERTY(bool sharing READ sharing NOTIFY busyChanged)
  Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

 public:
  static inline const QString unavailableMessage = QStringLiteral("That video is no longer available. Please export again.");
  static inline const QString savedMessage = QStringLiteral("Saved to your Camera Roll.");
  static inline const QString permissionMessage = QStringLiteral("Allow photo access to save your video.");
  static inline const QString failedMessage = QStringLiteral("Could not save the video. Please try again.");

  explicit PreviewViewModel(QObject* parent = nullptr);

  QString outputPath() const;
  // A path exists and a file is there.
  bool hasVideo() const;
  QString videoTitle() const { return videoTitleFromPath(outputPath()); }
  bool sharing() const { return m_sharing; }
  bool saving() const { return m_saving; }
  bool busy() const { return m_sharing || m_saving; }

  // The name after the last "/" or "\", without what follows its last ".".
  static QString videoTitleFromPath(const QString& path);
  // "720p · MP4" for the video's own size: its short side named as the quality choices name it.
  QString videoFormatLine() const;
  static QString formatLineFor(int width, int height);

  Q_INVOKABLE void share(QQuickItem* anchorView);
  Q_INVOKABLE void save();
  Q_INVOKABLE void openEditor();
  Q_INVOKABLE void openAppSettings();
  // Called once after the page's first frame.
  Q_INVOKABLE void firstFrameShown();

 signals:
  void resultChanged();
  void busyChanged();
  void messageRequested(const QString& text, bool settingsAction);

 private:
  void setSharing(bool value);
  void setSaving(bool value);

  QPointer<ExportController> m_exports;
  bool m_sharing = false;
  bool m_saving = false;
};

}  // namespace kav
