/*
 * Shares a finished video, saves it to a file the user chooses, or puts it in the videos folder,
 * each through a facility passed to the constructor. Every action first checks that the file
 * exists, so no dialog or permission request appears for a missing one. The two save actions turn
 * exceptions into a SaveOutcome, while those from sharing reach the caller.
 */
#include "media_actions.h"

#include "streaming_copy.h"

#include <QFileInfo>

namespace kav {

QString saveOutcomeName(SaveOutcome outcome) {
  switch (outcome) {
    case SaveOutcome::saved: return QStringLiteral("saved");
    case SaveOutcome::missingFile: return QStringLiteral("missingFile");
    case SaveOutcome::permissionDenied: return QStringLiteral("permissionDenied");
    case SaveOutcome::failed: return QStringLiteral("failed");
    case SaveOutcome::cancelled: return QStringLiteral("cancelled");
  }
  // Reached only by a value outside the enumeration.
  return {};
}

MediaActions::MediaActions(ShareFacility& share, SaveFileDialog& saveDialog, VideosFolderSaver& videosFolder)
    : m_share(share), m_saveDialog(saveDialog), m_videosFolder(videosFolder) {}

// A view without area cannot anchor anything, so a 1 by 1 spot at the window's centre stands in:
// (400, 300) for an 800 by 600 window.
QRectF MediaActions::shareAnchor(const QRectF& viewInWindow, const QSizeF& windowSize) {
  if (viewInWindow.width() > 0 && viewInWindow.height() > 0) return viewInWindow;
  return QRectF(windowSize.width() / 2, windowSize.height() / 2, 1, 1);
}

QCoro::Task<bool> MediaActions::shareVideo(QRectF anchor, QString path) {
  if (!QFileInfo(path).isFile()) co_return false;
  auto sharing = m_share.shareFile(path, videoMimeType, shareText, anchor);
  co_await std::move(sharing);
  // Says that the share call completed without throwing, not that the user sent anything.
  co_return true;
}

QCoro::Task<SaveOutcome> MediaActions::saveVideoToFile(QString path, QString suggestedName) {
  const QFileInfo source(path);
  if (!source.isFile()) co_return SaveOutcome::missingFile;
  try {
    const QStringList extensions{QStringLiteral("mp4")};
    auto choosing = m_saveDialog.chooseDestination(saveDialogTitle, suggestedName, extensions);
    const std::optional<QString> destination = co_await std::move(choosing);
    // No destination means the user backed out, which is kept apart from a failed copy.
    if (!destination) co_return SaveOutcome::cancelled;
    // Always written: an older file of the same length at the destination is not this video.
    // Streamed, not read whole: a long export can be larger than the memory at hand.
    auto copying = copyFileStreaming(path, *destination);
    const bool copied = co_await std::move(copying);
    co_return copied ? SaveOutcome::saved : SaveOutcome::failed;
  } catch (...) {
    co_return SaveOutcome::failed;
  }
}

QCoro::Task<SaveOutcome> MediaActions::saveToCameraRoll(QString path) {
  if (!QFileInfo(path).isFile()) co_return SaveOutcome::missingFile;
  try {
    bool allowed = co_await m_videosFolder.hasAccess();
    // Access is requested only when it is not already granted.
    if (!allowed) allowed = co_await m_videosFolder.requestAccess();
    if (!allowed) co_return SaveOutcome::permissionDenied;
    auto putting = m_videosFolder.putVideo(path);
    co_await std::move(putting);
    co_return SaveOutcome::saved;
  } catch (const VideosFolderSaverError& error) {
    // Access can still be refused while the video is being stored, so that case is reported like a
    // denied request.
    co_return error.accessDenied() ? SaveOutcome::permissionDenied : SaveOutcome::failed;
  } catch (...) {
    co_return SaveOutcome::failed;
  }
}

}  // namespace kav
