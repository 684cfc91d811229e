#pragma once

#include "features/library/local_export_record.h"

#include <QObject>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kav {

// One library video's screen: save, share and delete, each guarded by its own flag, with the
// page's messages.
class GalleryVideoViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariant record READ recordForQml WRITE setRecord NOTIFY recordChanged)
  Q_PROPERTY(QString heading READ heading NOTIFY recordChanged)
  Q_PROPERTY(QString details READ details NOTIFY recordChanged)
  Q_PROPERTY(QString outputPath READ outputPath NOTIFY recordChanged)
  Q_PROPERTY(QUrl outputUrl READ outputUrl NOTIFY recordChanged)
  Q_PROPERTY(QString suggestedFileName READ suggestedFileName NOTIFY recordChanged)
  Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
  Q_PROPERTY(bool deleting READ deleting NOTIFY busyChanged)
  // What the delete question says will happen: the Trash, or gone for good where there is none.
  Q_PROPERTY(QString deleteNote READ deleteNote CONSTANT)

 public:
  static inline const QString unavailableMessage = QStringLiteral("That video is no longer available.");
  static inline const QString savedMessage = QStringLiteral("Video saved.");
  static inline const QString permissionMessage = QStringLiteral("Allow photo access to save your video.");
  static inline const QString failedMessage = QStringLiteral("Could not save the video. Please try again.");
  static inline const QString deleteFailedMessage = QStringLiteral("Could not delete the video. Please try again.");

  using QObject::QObject;

  const LocalExportRecord& record() const { return m_record; }
  void setRecord(const QVariant& record);
  QString heading() const;
  QString details() const;
  QString outputPath() const { return m_record.outputPath; }
  QUrl outputUrl() const { return QUrl::fromLocalFile(m_record.outputPath); }
  QString suggestedFileName() const;
  bool saving() const { return m_saving; }
  QString deleteNote() const;
  bool deleting() const { return m_deleting; }

  Q_INVOKABLE void share(QQuickItem* anchorView);
  Q_INVOKABLE void save();
  // After the confirmation and once the screen has let go of its player.
  Q_INVOKABLE void deleteVideo();
  Q_INVOKABLE void openAppSettings();

 signals:
  void recordChanged();
  void busyChanged();
  void messageRequested(const QString& text, bool settingsAction);
  void closeRequested();
  // The removal threw: the screen stays, with deleting cleared.
  void deleteFailed();

 private:
  QVariant recordForQml() const { return QVariant::fromValue(m_record); }

  LocalExportRecord m_record;
  bool m_saving = false;
  bool m_deleting = false;
};

}  // namespace kav
