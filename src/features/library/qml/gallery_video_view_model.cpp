/*
 * Backs the screen of one video: it derives the texts from the current record and runs share, save
 * and delete as coroutines. Each coroutine takes copies of the values it needs and a QPointer to
 * the view model, because the screen can close or change its record while the work is pending.
 * Outcomes reach the page as signals, and the busy flags keep a second save or delete from
 * starting during the first.
 */
#include "gallery_video_view_model.h"

#include "core/platform/app_settings_opener.h"
#include "core/platform/media_actions.h"
#include "core/widgets/view_anchor.h"
#include "features/library/gallery_controller.h"
#include "gallery_view_model.h"

#include <QPointer>

namespace kav {

void GalleryVideoViewModel::setRecord(const QVariant& record) {
  const LocalExportRecord next = record.value<LocalExportRecord>();
  // An equal record emits nothing, so bindings on the page are not evaluated again for the same
  // video.
  if (next == m_record) return;
  m_record = next;
  emit recordChanged();
}

QString GalleryVideoViewModel::heading() const { return gallery_text::recordTitle(m_record); }

QString GalleryVideoViewModel::details() const {
  return QStringLiteral("%1s · Saved locally").arg(m_record.durationSeconds);
}

QString GalleryVideoViewModel::suggestedFileName() const { return gallery_text::suggestedFileName(m_record); }

void GalleryVideoViewModel::share(QQuickItem* anchorView) {
  // The values are parameters and not captures: parameters are kept in the coroutine frame, while
  // captures would die with the temporary lambda at the first suspension.
  [](QPointer<GalleryVideoViewModel> self, QRectF anchor, QString path) -> QCoro::Task<> {
    auto sharing = MediaActions::instance().shareVideo(anchor, path);
    const bool shared = co_await std::move(sharing);
    if (self && !shared) emit self->messageRequested(unavailableMessage, false);
  }(this, shareAnchorOf(anchorView), m_record.outputPath);
}

void GalleryVideoViewModel::save() {
  if (m_saving) return;
  m_saving = true;
  emit busyChanged();
  [](QPointer<GalleryVideoViewModel> self, QString path, QString name) -> QCoro::Task<> {
    SaveOutcome outcome = SaveOutcome::failed;
    try {
      auto saving = MediaActions::instance().saveVideoToFile(path, name);
      outcome = co_await std::move(saving);
    } catch (...) {
      // The flag is cleared before the exception goes on; otherwise later calls of save() would
      // return at once.
      if (self) {
        self->m_saving = false;
        emit self->busyChanged();
      }
      throw;
    }
    if (!self) co_return;
    switch (outcome) {
      case SaveOutcome::saved: emit self->messageRequested(savedMessage, false); break;
      case SaveOutcome::missingFile: emit self->messageRequested(unavailableMessage, false); break;
      // The true flag asks the page to offer the settings, as this is the outcome the user can
      // change there. A cancelled save below stays silent.
      case SaveOutcome::permissionDenied: emit self->messageRequested(permissionMessage, true); break;
      case SaveOutcome::failed: emit self->messageRequested(failedMessage, false); break;
      case SaveOutcome::cancelled: break;
    }
    self->m_saving = false;
    emit self->busyChanged();
  }(this, m_record.outputPath, suggestedFileName());
}

QString GalleryVideoViewModel::deleteNote() const {
  return ProcessSingleton<GalleryController>::instance()->removesToTrash()
             ? QStringLiteral("This removes the video from your Kavendum library and moves the file to the Trash. "
                              "You can undo this.")
             : QStringLiteral("This removes the video from your Kavendum library and deletes the local file from "
                              "this device.");
}

void GalleryVideoViewModel::deleteVideo() {
  if (m_deleting) return;
  m_deleting = true;
  emit busyChanged();
  [](QPointer<GalleryVideoViewModel> self, QString id) -> QCoro::Task<> {
    // Starts as true and is cleared by the handler, so the outcome can be acted on after the try
    // block.
    bool removed = true;
    try {
      auto removing = ProcessSingleton<GalleryController>::instance()->removeRecord(id);
      co_await std::move(removing);
    } catch (const std::exception&) {
      removed = false;
    }
    if (!self) co_return;
    if (removed) {
      // The deleting flag stays set while the screen closes, so a second tap cannot start another
      // removal.
      emit self->closeRequested();
      co_return;
    }
    // Cleared before the message and deleteFailed() are sent, so a handler that calls
    // deleteVideo() again is not turned away.
    self->m_deleting = false;
    emit self->busyChanged();
    emit self->messageRequested(deleteFailedMessage, false);
    emit self->deleteFailed();
  }(this, m_record.id);
}

void GalleryVideoViewModel::openAppSettings() { ProcessSingleton<AppSettingsOpener>::instance()->openAppSettings(); }

}  // namespace kav

#include "moc_gallery_video_view_model.cpp"
