/*
 * Presents the editor's project to the screens and passes their actions on to EditorController.
 * Readers build texts and lists from state() on each call, mostly through editor_view_text, so the
 * project itself is not copied here; the signed-in flag is the exception, kept current by
 * watchAccount(). The controller's stateChanged and historyChanged are forwarded, which is how a
 * change made through an action returns to the screen. Picks run as tasks wrapped in
 * reportingFailure(), which turns their errors into toasts.
 */
#include "editor_project.h"

#include "core/navigation/toast_center.h"
#include "core/platform/file_drop.h"
#include "shared/media/original_names.h"
#include "core/auth/auth_controller.h"
#include "core/platform/file_picker.h"
#include "core/process_singleton.h"
#include "editor_view_text.h"
#include "video_engine/file_error.h"

#include <stdexcept>

namespace kav {

namespace text = editor_view_text;

namespace {

// Turns typed rows into the variant list QML can read; Row needs a toVariant().
template <typename Row>
QVariantList variants(const QList<Row>& rows) {
  QVariantList list;
  for (const Row& row : rows) list.append(row.toVariant());
  return list;
}

}  // namespace

// The file types offered when picking audio, written without a dot.
const QStringList EditorProject::audioExtensions{QStringLiteral("mp3"), QStringLiteral("m4a"), QStringLiteral("aac"),
                                                 QStringLiteral("wav")};

EditorProject::EditorProject(QObject* parent) : EditorProject(ProcessSingleton<EditorController>::instance(), parent) {}

// The controller is not owned and has to outlive this object, since the readers and actions use it
// without a null check.
EditorProject::EditorProject(EditorController* controller, QObject* parent)
    : QObject(parent), m_controller(controller) {
  connect(controller, &EditorController::stateChanged, this, &EditorProject::changed);
  connect(controller, &EditorController::historyChanged, this, &EditorProject::historyChanged);
  watchAccount();
}

void EditorProject::watchAccount() {
  AuthController* auth = nullptr;
  try {
    // When no service is registered the function returns before connecting anything, and
    // m_signedIn keeps its initial value.
    auth = ProcessSingleton<AuthController>::instance();
  } catch (const std::logic_error&) {
    // No account service in this process (single-screen tools): a guest.
    return;
  }
  // The privacy lines and stat rows depend on the account as well as on the project, so a sign-in
  // has to signal changed() too. Connecting with this as the context ends the connection when this
  // object is destroyed.
  auto refresh = [this, auth] {
    m_signedIn = auth->signedIn();
    emit changed();
  };
  connect(auth, &AuthController::stateChanged, this, refresh);
  // The first value is read directly, because stateChanged reports just later changes. No signal
  // is needed, as this runs during construction.
  m_signedIn = auth->signedIn();
}

QString EditorProject::summaryLine() const { return text::summaryLine(state()); }
QString EditorProject::outputLine() const { return text::outputLine(state()); }
QString EditorProject::previewSubtitle() const { return text::previewSubtitle(state()); }
QString EditorProject::presetSubtitle() const { return text::presetSubtitle(state()); }
QString EditorProject::audioStepTitle() const { return text::audioStepTitle(state()); }
QString EditorProject::audioStepSubtitle() const { return text::audioStepSubtitle(state()); }
QString EditorProject::attachedAudioLine() const { return text::attachedAudioLine(state()); }
// The second argument picks the wording: false here, true for the desktop line below.
QString EditorProject::privacyLine() const { return text::privacyLine(m_signedIn, false); }
QString EditorProject::desktopPrivacyLine() const { return text::privacyLine(m_signedIn, true); }
QString EditorProject::exportPanelTitle() const { return text::exportPanelTitle(state()); }
QString EditorProject::exportPanelSubtitle() const { return text::exportPanelSubtitle(state()); }
QVariantList EditorProject::statRows() const { return variants(text::statRows(state(), m_signedIn)); }
QString EditorProject::durationTitle() const { return text::durationTitle(state()); }
QString EditorProject::durationNote() const { return text::durationNote(state()); }
QVariantList EditorProject::durationChoices() const { return variants(text::totalDurationChoices(state())); }
double EditorProject::previewAspectRatio() const { return text::previewAspectRatio(state().preset); }
// A slideshow needs at least two items; with a single one there is nothing to move on to.
bool EditorProject::showsSlideshow() const { return state().exportsImageSlideshow() && state().media.size() >= 2; }
QString EditorProject::playbackLength() const { return text::playbackClock(state().totalDurationSeconds()); }
QVariantList EditorProject::preExportRows() const { return variants(text::preExportRows(state())); }

// Rows keep the order of videoPresets(), because choosePreset() takes a position in that same
// table. The selected mark comes from comparing with the state's preset, so it follows undo and
// reset without being stored here.
QVariantList EditorProject::presets() const {
  QVariantList list;
  for (const VideoPreset& preset : videoPresets())
    list.append(QVariantMap{{QStringLiteral("label"), preset.label},
                            {QStringLiteral("aspectLabel"), preset.aspectLabel},
                            {QStringLiteral("icon"), preset.icon},
                            {QStringLiteral("selected"), preset == state().preset}});
  return list;
}

// The order is that of allExportQualities(), shared with qualityIndex() and chooseQuality(); a
// label's position is therefore the index to send back.
QStringList EditorProject::qualityLabels() const {
  QStringList labels;
  for (ExportQuality quality : allExportQualities()) labels.append(exportQualityLabel(quality));
  return labels;
}

// Gives -1 if the current quality is not in the list.
int EditorProject::qualityIndex() const { return static_cast<int>(allExportQualities().indexOf(state().exportQuality)); }

// Built like presets(): a row's position is what chooseEffect() expects.
QVariantList EditorProject::effects() const {
  QVariantList list;
  for (ClipEffect effect : allClipEffects())
    list.append(QVariantMap{{QStringLiteral("label"), clipEffectLabel(effect)},
                            {QStringLiteral("icon"), clipEffectIcon(effect)},
                            {QStringLiteral("selected"), effect == state().effect}});
  return list;
}

// A row's position is what chooseTransition() expects.
QVariantList EditorProject::transitions() const {
  QVariantList list;
  for (FrameTransition transition : allFrameTransitions())
    list.append(QVariantMap{{QStringLiteral("label"), frameTransitionLabel(transition)},
                            {QStringLiteral("icon"), frameTransitionIcon(transition)},
                            {QStringLiteral("selected"), transition == state().transition}});
  return list;
}

int EditorProject::effectIndex() const { return static_cast<int>(allClipEffects().indexOf(state().effect)); }
int EditorProject::transitionIndex() const {
  return static_cast<int>(allFrameTransitions().indexOf(state().transition));
}

// With no audio attached, an empty path goes to the text helpers.
QString EditorProject::trackName() const { return text::trackName(state().audioPath.value_or(QString())); }
QString EditorProject::trackExtension() const { return text::trackExtension(state().audioPath.value_or(QString())); }

QVariantList EditorProject::waveform() const {
  QVariantList list;
  // No audio gives an empty list, so no bars are drawn.
  if (!state().audioPath) return list;
  // The heights are worked out from the path passed in, and each becomes one list entry.
  for (double height : text::waveformHeights(*state().audioPath)) list.append(height);
  return list;
}

// The three picks differ in the task they start; wrapping each one gives them the same error
// handling.
QCoro::QmlTask EditorProject::pickMedia() { return reportingFailure(m_controller->pickMedia()); }
QCoro::QmlTask EditorProject::addMedia() { return reportingFailure(m_controller->addMedia()); }
QCoro::QmlTask EditorProject::pickAudio() { return reportingFailure(runPickAudio()); }

// A pick whose files could not be stored says so instead of ending without a trace.
QCoro::Task<> EditorProject::reportingFailure(QCoro::Task<> picking) {
  // The await has to stand inside the try, because a failure in the picking task is thrown again
  // at this point.
  try {
    co_await std::move(picking);
  } catch (const FileError& error) {
    // FileError comes first because it carries its own message; other standard exceptions have
    // their what() text read as UTF-8.
    showKavendumToast(error.message());
  } catch (const std::exception& error) {
    showKavendumToast(QString::fromUtf8(error.what()));
  }
}

QCoro::Task<> EditorProject::runPickAudio() {
  // The picker can stay open for as long as the user likes, and the screen may be gone by the time
  // it returns. The QPointer is checked before the controller is reached through self.
  QPointer<EditorProject> self(this);
  FilePicker* picker = ProcessSingleton<FilePicker>::instance();
  const QStringList extensions = audioExtensions;
  const QStringList picked = co_await pickFilesOrDrop(*picker, extensions, false);
  // An empty list means nothing was picked. An empty first entry is treated the same way, so the
  // audio already attached stays.
  if (!self || picked.isEmpty() || picked.first().isEmpty()) co_return;
  const QString path = picked.first();
  co_await self->m_controller->setAudioPath(path, false);
}

void EditorProject::undo() { m_controller->undo(); }
void EditorProject::redo() { m_controller->redo(); }
bool EditorProject::canUndo() const { return m_controller->canUndo(); }
bool EditorProject::canRedo() const { return m_controller->canRedo(); }

QString EditorProject::displayName(const QString& path) const { return original_names::forPath(path); }

void EditorProject::removeAudio() { m_controller->removeAudio(); }
void EditorProject::reorderMedia(int oldIndex, int newIndex) { m_controller->reorderMedia(oldIndex, newIndex); }
void EditorProject::removeMediaAt(int index) { m_controller->removeMediaAt(index); }
void EditorProject::selectMedia(int index) { m_controller->selectMedia(index); }
void EditorProject::setDuration(int seconds) { m_controller->setDuration(seconds); }

// The step is looked up for the current total, so its size can depend on how long the video is. No
// lower limit is applied here; the difference goes to setDuration() as it is.
void EditorProject::shortenTotal() {
  const int total = state().totalDurationSeconds();
  m_controller->setDuration(total - text::durationStep(total));
}

// Uses the step for the total before the change, as shortenTotal() does.
void EditorProject::lengthenTotal() {
  const int total = state().totalDurationSeconds();
  m_controller->setDuration(total + text::durationStep(total));
}

void EditorProject::setClipDuration(int index, int seconds) { m_controller->setClipDuration(index, seconds); }
void EditorProject::setClipVolume(int index, double volume) { m_controller->setClipVolume(index, volume); }

// Takes a position in videoPresets(), as listed by presets(). An index outside the table, such as
// the -1 of an empty selection, is ignored and the preset stays.
void EditorProject::choosePreset(int tableIndex) {
  if (tableIndex < 0 || tableIndex >= videoPresets().size()) return;
  m_controller->setPreset(videoPresets()[tableIndex]);
}

void EditorProject::setFillFrame(bool fill) { m_controller->setFillFrame(fill); }

// Takes a position in qualityLabels(); an index out of range changes nothing.
void EditorProject::chooseQuality(int index) {
  if (index < 0 || index >= allExportQualities().size()) return;
  m_controller->setExportQuality(allExportQualities()[index]);
}

// The range check has to come before the lookup, since indexing a list past its end is undefined.
void EditorProject::chooseEffect(int index) {
  if (index < 0 || index >= allClipEffects().size()) return;
  m_controller->setEffect(allClipEffects()[index]);
}

// Follows the order of transitions() and ignores an index outside it.
void EditorProject::chooseTransition(int index) {
  if (index < 0 || index >= allFrameTransitions().size()) return;
  m_controller->setTransition(allFrameTransitions()[index]);
}

void EditorProject::reset() { m_controller->reset(); }

// Formats the seconds it is given and does not read the project, so one clip's length can be shown
// as well as the total.
QString EditorProject::durationText(int seconds) const { return formatDuration(seconds); }
QString EditorProject::uploadTileTime(int seconds) const { return text::uploadTileTime(seconds); }

}  // namespace kav

#include "moc_editor_project.cpp"
