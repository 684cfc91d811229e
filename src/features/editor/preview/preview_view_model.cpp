/*
 * Shows the export controller's current result and runs share and save on its file. The path,
 * title and format line are worked out from the controller on each read, and its stateChanged is
 * passed on as resultChanged. share() and save() refuse to start while busy(), set their flag, and
 * continue in a coroutine that reports through messageRequested and clears the flag at the end.
 * The review prompt starts from firstFrameShown() when there is a video.
 */
#include "preview_view_model.h"

#include "core/navigation/home_frame.h"
#include "core/navigation/router.h"
#include "core/platform/app_settings_opener.h"
#include "core/platform/media_actions.h"
#include "core/platform/review_facility.h"
#include "core/storage/app_preferences.h"
#include "core/widgets/view_anchor.h"
#include "features/editor/export/export_controller.h"
#include "features/editor/rating/review_prompt.h"

#include <QFileInfo>

namespace kav {

PreviewViewModel::PreviewViewModel(QObject* parent) : QObject(parent), m_exports(ExportController::instance()) {
  connect(m_exports, &ExportController::stateChanged, this, &PreviewViewModel::resultChanged);
}

// The short side decides, so portrait and landscape read the same: 1080x1920 and 1920x1080 both
// give "1080p · MP4", and 3840x2160 gives "4K · MP4". A size of zero or less leaves just "MP4".
QString PreviewViewModel::formatLineFor(int width, int height) {
  const int shortSide = qMin(width, height);
  if (shortSide <= 0) return QStringLiteral("MP4");
  QString quality;
  if (shortSide >= 2160) quality = QStringLiteral("4K");
  else if (shortSide >= 1440) quality = QStringLiteral("2K");
  else quality = QStringLiteral("%1p").arg(shortSide);
  return quality + QStringLiteral(" \u00B7 MP4");
}

QString PreviewViewModel::videoFormatLine() const {
  if (!m_exports || !m_exports->state().result) return formatLineFor(0, 0);
  const ExportResult& result = *m_exports->state().result;
  return formatLineFor(result.width, result.height);
}

QString PreviewViewModel::outputPath() const { return m_exports ? m_exports->state().outputPath() : QString(); }

bool PreviewViewModel::hasVideo() const {
  const QString path = outputPath();
  // isFile() also turns down a directory at that path.
  return !path.isEmpty() && QFileInfo(path).isFile();
}

QString PreviewViewModel::videoTitleFromPath(const QString& path) {
  // lastIndexOf gives -1 when a separator is absent, so a bare name starts at 0.
  // "/out/trip.v2.mp4" has its last slash at 4, leaving "trip.v2.mp4", and cutting at the last dot
  // gives "trip.v2".
  const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  QString name = path.mid(slash + 1);
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? name : name.left(dot);
}

void PreviewViewModel::setSharing(bool value) {
  if (m_sharing == value) return;
  m_sharing = value;
  emit busyChanged();
}

void PreviewViewModel::setSaving(bool value) {
  if (m_saving == value) return;
  m_saving = value;
  emit busyChanged();
}

void PreviewViewModel::share(QQuickItem* anchorView) {
  const QString path = outputPath();
  if (path.isEmpty() || busy()) return;
  setSharing(true);
  // The lambda captures nothing and takes its values as parameters, because parameters are copied
  // into the coroutine's frame while captures would die with the temporary lambda. The QPointer
  // tells whether the page outlived the share. The anchor is worked out before the call, so the
  // view item is not needed later.
  [](QPointer<PreviewViewModel> self, QRectF anchor, QString path) -> QCoro::Task<> {
    try {
      auto sharing = MediaActions::instance().shareVideo(anchor, path);
      const bool shared = co_await std::move(sharing);
      if (self && !shared) emit self->messageRequested(unavailableMessage, false);
    } catch (...) {
      // The flag is cleared before the exception goes on; otherwise busy() would stay true and
      // block every later share and save.
      if (self) self->setSharing(false);
      throw;
    }
    if (self) self->setSharing(false);
  }(this, shareAnchorOf(anchorView), path);
}

void PreviewViewModel::save() {
  const QString path = outputPath();
  if (path.isEmpty() || busy()) return;
  setSaving(true);
  [](QPointer<PreviewViewModel> self, QString path) -> QCoro::Task<> {
    SaveOutcome outcome = SaveOutcome::failed;
    try {
      auto saving = MediaActions::instance().saveToCameraRoll(path);
      outcome = co_await std::move(saving);
    } catch (...) {
      if (self) self->setSaving(false);
      throw;
    }
    if (!self) co_return;
    switch (outcome) {
      case SaveOutcome::saved: emit self->messageRequested(savedMessage, false); break;
      case SaveOutcome::missingFile: emit self->messageRequested(unavailableMessage, false); break;
      // The true flag asks for a settings action beside the message, since access has to be
      // granted there.
      case SaveOutcome::permissionDenied: emit self->messageRequested(permissionMessage, true); break;
      case SaveOutcome::failed: emit self->messageRequested(failedMessage, false); break;
      // The user cancelled, so there is nothing to tell.
      case SaveOutcome::cancelled: break;
    }
    self->setSaving(false);
  }(this, path);
}

void PreviewViewModel::openEditor() {
  // The tab is chosen before the route changes, so home opens on the first tab.
  ProcessSingleton<HomeFrame>::instance()->setCurrentTab(0);
  ProcessSingleton<Router>::instance()->go(QStringLiteral("/home"));
}

void PreviewViewModel::openAppSettings() { ProcessSingleton<AppSettingsOpener>::instance()->openAppSettings(); }

void PreviewViewModel::firstFrameShown() {
  // Without a video the prompt is not started, and its once-only flag stays unset for a later
  // export.
  if (!hasVideo()) return;
  maybePromptForReview(appPreferences(), *ProcessSingleton<ReviewFacility>::instance(), waitOnEventLoop);
}

}  // namespace kav

#include "moc_preview_view_model.cpp"
