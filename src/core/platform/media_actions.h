#pragma once

#include "core/process_singleton.h"
#include "videos_folder_saver.h"
#include "save_file_dialog.h"
#include "save_outcome.h"
#include "share_facility.h"

#include <QRectF>
#include <QString>
#include <QCoro/QCoroTask>

namespace kav {

// The actions on a finished video file. Stateless apart from the platform services it uses;
// every operation is asynchronous and never blocks the UI thread on the file's size.
class MediaActions {
 public:
  static inline const QString shareText = QStringLiteral("Made with Kavendum");
  static inline const QString videoMimeType = QStringLiteral("video/mp4");
  static inline const QString saveDialogTitle = QStringLiteral("Save video");

  MediaActions(ShareFacility& share, SaveFileDialog& saveDialog, VideosFolderSaver& videosFolder);

  static MediaActions& instance() { return *ProcessSingleton<MediaActions>::instance(); }

  // False (and nothing opened) when the file does not exist. `anchor` is the calling view's
  // rectangle in window coordinates (see shareAnchor).
  QCoro::Task<bool> shareVideo(QRectF anchor, QString path);
  // Never permissionDenied.
  QCoro::Task<SaveOutcome> saveVideoToFile(QString path, QString suggestedName);
  // Never cancelled.
  QCoro::Task<SaveOutcome> saveToCameraRoll(QString path);

  // The view's own rectangle once it has a size, else a 1 x 1 rectangle at the window's centre.
  static QRectF shareAnchor(const QRectF& viewInWindow, const QSizeF& windowSize);

 private:
  ShareFacility& m_share;
  SaveFileDialog& m_saveDialog;
  VideosFolderSaver& m_videosFolder;
};

}  // namespace kav
