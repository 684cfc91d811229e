/*
 * Holds the editor's project as one state value and replaces it with patched copies. Ordinary
 * edits pass through commit, which records the old state for undo, publishes the new one and hands
 * it to the session saver. Selecting a clip only publishes, while undo, redo and export
 * preparation publish and save without recording a step. Asynchronous operations wait for pickers,
 * copies and probes first, check that the controller still exists, and then apply their result to
 * the state as it is at that moment.
 */
#include "editor_controller.h"

#include "core/platform/media_extensions.h"

#include "core/platform/file_drop.h"
#include "features/editor/session/editor_session.h"
#include "video_engine/file_error.h"
#include "video_engine/readable_media.h"

#include <QCoreApplication>
#include <QPointer>
#include <cmath>

namespace kav {

const QStringList EditorController::mediaExtensions = media_extensions::photosAndVideos();

EditorController::EditorController(AppPreferences& preferences, FilePicker& picker, MediaProbe& probe,
                                   const AppDirectories& directories, const Clock& clock, QObject* parent)
    : QObject(parent),
      m_preferences(preferences),
      m_picker(picker),
      m_probe(probe),
      m_mediaStore(std::make_shared<LocalEditorMediaStore>(directories, clock)),
      m_state(editor_session::restore(preferences).value_or(initialEditorState)),
      m_sessionSaver(preferences) {
  // The process ends without tearing controllers down: what was asked last is written first.
  if (QCoreApplication* application = QCoreApplication::instance())
    connect(application, &QCoreApplication::aboutToQuit, this, &EditorController::flushSession);
}

// Stores the state in either case but signals only a real difference, so setting a value to what
// it already is does not make views refresh.
void EditorController::publish(EditorState next) {
  if (next == m_state) {
    m_state = std::move(next);
    return;
  }
  m_state = std::move(next);
  emit stateChanged();
}

void EditorController::persist() {
  // Not awaited: the saver writes the newest state it was given.
  m_sessionSaver.save(m_state);
}

void EditorController::flushSession() { m_sessionSaver.flush(); }

void EditorController::publishAndPersist(EditorState next) {
  publish(std::move(next));
  persist();
}

// Has to run before the new state is published, because it records whatever m_state holds as the
// state to return to.
void EditorController::recordEdit(const QString& historyKey) {
  m_history.record(m_state, historyKey);
  emit historyChanged();
}

void EditorController::commit(EditorState next, const QString& historyKey) {
  // An edit that changes nothing is still saved, but is no step to undo.
  if (next != m_state) recordEdit(historyKey);
  publishAndPersist(std::move(next));
}

// Bypasses commit on purpose: stepping back must not itself be recorded as a new edit. The current
// state is handed to the history, and the state that comes back replaces it whole, selection
// included.
void EditorController::undo() {
  std::optional<EditorState> previous = m_history.undo(m_state);
  if (!previous) return;
  publishAndPersist(std::move(*previous));
  emit historyChanged();
}

void EditorController::redo() {
  std::optional<EditorState> next = m_history.redo(m_state);
  if (!next) return;
  publishAndPersist(std::move(*next));
  emit historyChanged();
}

// Gives each clip the whole-number share and one extra second to the first clips until the
// remainder is used up. For 10 seconds over 3 clips the base is 3 and the remainder 1, giving 4,
// 3, 3. With fewer seconds than clips the floor of 1 wins, so 2 seconds over 3 clips gives 1, 1,
// 1, which adds up to more than the total.
QList<int> EditorController::distributeEvenly(int count, int totalSeconds) {
  QList<int> seconds;
  if (count < 1) return seconds;
  const int total = normalizeDurationSeconds(totalSeconds);
  const int base = total / count;
  const int extra = total - count * base;
  seconds.reserve(count);
  for (int i = 0; i < count; ++i) seconds.append(std::max(1, i < extra ? base + 1 : base));
  return seconds;
}

// Clips of 3 and 4 seconds average 3.5, which rounds to 4. The sum is 64-bit, so many long clips
// cannot overflow it.
int EditorController::defaultClipSeconds(const QList<MediaItem>& items, int durationSeconds) {
  if (items.isEmpty()) return durationSeconds;
  qint64 sum = 0;
  for (const MediaItem& item : items) sum += item.durationSeconds();
  return normalizeDurationSeconds(std::llround(static_cast<double>(sum) / items.size()));
}

// Pairs items and seconds by position, so `seconds` needs at least as many entries as `items`;
// callers get it from distributeEvenly with the same count.
QList<MediaItem> EditorController::retimed(const QList<MediaItem>& items, const QList<int>& seconds) {
  QList<MediaItem> result;
  result.reserve(items.size());
  for (qsizetype i = 0; i < items.size(); ++i) result.append(items[i].copyWith({.durationSeconds = seconds[i]}));
  return result;
}

EditorState EditorController::refitMediaToAudio(const EditorState& state) {
  if (!state.audioDurationSeconds || state.media.isEmpty()) return state;
  const int seconds = *state.audioDurationSeconds;
  return state.copyWith({.media = retimed(state.media, distributeEvenly(state.media.size(), seconds)),
                         .durationSeconds = seconds});
}

// Yields an empty list when nothing was picked or the controller went away during a wait, and
// callers treat both as nothing to do. The local copy of the store pointer keeps the store alive
// while this coroutine is suspended.
QCoro::Task<QStringList> EditorController::pickMediaPaths() {
  QPointer<EditorController> self(this);
  auto store = m_mediaStore;
  const QStringList raw = co_await pickFilesOrDrop(m_picker, mediaExtensions, true);
  if (!self || raw.isEmpty()) co_return QStringList();
  auto checking = refuseUnreadableVideos(m_probe, raw);
  co_await checking;
  if (!self) co_return QStringList();
  auto storing = store->materializePicked(raw, EditorMediaStoreKind::media);
  const QStringList stored = co_await std::move(storing);
  co_return stored;
}

QCoro::Task<> EditorController::pickMedia() {
  QPointer<EditorController> self(this);
  const QStringList paths = co_await pickMediaPaths();
  if (!self || paths.isEmpty()) co_return;
  replaceMedia(paths);
}

// The project length stays as it was and is shared out anew: three files in a 10-second project
// play for 4, 3 and 3 seconds. Selection returns to the first clip, since the old index referred
// to the replaced timeline.
void EditorController::replaceMedia(const QStringList& paths) {
  const QList<int> seconds = distributeEvenly(paths.size(), m_state.durationSeconds);
  QList<MediaItem> items;
  for (qsizetype i = 0; i < paths.size(); ++i) items.append(MediaItem(paths[i], seconds[i], 1.0));
  commit(m_state.copyWith({.media = items, .selectedIndex = 0}));
}

QCoro::Task<> EditorController::addMedia() {
  QPointer<EditorController> self(this);
  const QStringList paths = co_await pickMediaPaths();
  if (!self || paths.isEmpty()) co_return;
  appendMedia(paths);
}

void EditorController::appendMedia(const QStringList& paths) {
  const QStringList existing = m_state.mediaPaths();
  // New clips get the average play time of the present ones, so they blend in when there is no
  // soundtrack. With a soundtrack of known length the refit below overrides it for the whole
  // timeline.
  const int seconds = defaultClipSeconds(m_state.media, m_state.durationSeconds);
  QList<MediaItem> items = m_state.media;
  bool added = false;
  for (const QString& path : paths) {
    if (existing.contains(path)) continue;
    items.append(MediaItem(path, seconds, 1.0));
    added = true;
  }
  // When every path was on the timeline already, nothing is saved and no undo step appears.
  if (!added) return;
  commit(refitMediaToAudio(m_state.copyWith({.media = items})));
}

void EditorController::reorderMedia(int oldIndex, int newIndex) {
  if (!isValidIndex(oldIndex)) return;
  // Taking the item out shifts later gaps down by one. Dragging A from index 0 to gap 2 in A, B, C
  // gives target 1 and the order B, A, C; gap 3, after the last item, becomes 2 and is still
  // valid.
  const int target = oldIndex < newIndex ? newIndex - 1 : newIndex;
  if (!isValidIndex(target)) return;
  QList<MediaItem> items = m_state.media;
  const MediaItem moved = items.takeAt(oldIndex);
  items.insert(target, moved);
  commit(m_state.copyWith({.media = items, .selectedIndex = target}));
}

void EditorController::removeMediaAt(int index) {
  if (!isValidIndex(index)) return;
  QList<MediaItem> items = m_state.media;
  items.removeAt(index);
  const int length = static_cast<int>(items.size());
  const int selected = m_state.selectedIndex;
  int nextSelected = selected;
  // Keeps the selection on the same clip where possible. With four clips and index 2 selected,
  // removing index 0 moves the selection to 1. Removing the selected clip itself leaves the index
  // on its successor, or on the new last clip if it was at the end. An emptied timeline gets 0,
  // not -1.
  if (selected >= length)
    nextSelected = std::max(0, length - 1);
  else if (index < selected)
    nextSelected = selected - 1;
  commit(refitMediaToAudio(m_state.copyWith({.media = items, .selectedIndex = nextSelected})));
}

// Neither recorded for undo nor saved by itself; the selection reaches the stored session with the
// next change that persists the state.
void EditorController::selectMedia(int index) {
  if (!isValidIndex(index)) return;
  publish(m_state.copyWith({.selectedIndex = index}));
}

// Shares the new total over all clips, so play times set one by one with setClipDuration are
// replaced.
void EditorController::setDuration(int seconds) {
  const int total = normalizeDurationSeconds(seconds);
  if (m_state.media.isEmpty()) {
    commit(m_state.copyWith({.durationSeconds = total}));
    return;
  }
  commit(m_state.copyWith(
      {.media = retimed(m_state.media, distributeEvenly(m_state.media.size(), total)), .durationSeconds = total}));
}

void EditorController::setClipDuration(int index, int seconds) {
  if (!isValidIndex(index)) return;
  QList<MediaItem> items = m_state.media;
  items[index] = items[index].copyWith({.durationSeconds = seconds});
  commit(m_state.copyWith({.media = items}));
}

void EditorController::setClipVolume(int index, double volume) {
  if (!isValidIndex(index)) return;
  QList<MediaItem> items = m_state.media;
  items[index] = items[index].copyWith({.volume = volume});
  // A slider sends many values while dragged: one undo step per clip.
  commit(m_state.copyWith({.media = items}), QStringLiteral("volume:%1").arg(index));
}

// The path is taken by value because the coroutine outlives the call, and a reference could dangle
// after the first wait. The audio is published as soon as it is stored, and the length follows
// once the probe answers. Saving is left to applyAudioLength.
QCoro::Task<> EditorController::setAudioPath(QString path, bool isNarration) {
  QPointer<EditorController> self(this);
  auto store = m_mediaStore;
  const QStringList single{path};
  auto storing = store->materializePicked(single, EditorMediaStoreKind::audio);
  const QStringList storedList = co_await std::move(storing);
  if (!self || storedList.isEmpty()) co_return;
  const std::optional<QString> stored = storedList.first();
  // The length applied after the probe belongs to this same step.
  self->recordEdit();
  // The length is reset to unknown along with the new path, so the previous audio's length is not
  // taken for this one's while the probe runs.
  publish(m_state.copyWith(
      {.audioPath = *stored, .audioDurationSeconds = std::optional<int>(), .audioIsNarration = isNarration}));

  const QString probed = *stored;
  const std::optional<int> seconds = co_await m_probe.durationSeconds(probed);
  if (!self) co_return;
  applyAudioLength(probed, seconds);
}

void EditorController::applyAudioLength(const QString& probedPath, std::optional<int> seconds) {
  // The user may have replaced or removed the audio while the probe ran: a stale length must
  // not re-time the timeline.
  if (m_state.audioPath == probedPath && seconds) {
    // Published without commit, since the step was recorded before the audio changed; another
    // record here would split one action into two undo steps. For 31 seconds and two clips the
    // play times become 16 and 15. An empty timeline yields no play times, and the project still
    // takes the audio's length.
    publish(m_state.copyWith({.media = retimed(m_state.media, distributeEvenly(m_state.media.size(), *seconds)),
                              .audioDurationSeconds = std::optional<int>(*seconds),
                              .durationSeconds = *seconds}));
  }
  // Runs even when the length is unknown or stale, because setAudioPath published the new path
  // without saving it.
  persist();
}

QCoro::Task<> EditorController::setNarration(QString path) { return setAudioPath(std::move(path), true); }

void EditorController::removeAudio() { commit(m_state.copyWith({.clearAudio = true})); }

void EditorController::setPreset(const VideoPreset& preset) { commit(m_state.copyWith({.preset = preset})); }

void EditorController::setEffect(ClipEffect effect) { commit(m_state.copyWith({.effect = effect})); }

void EditorController::setTransition(FrameTransition transition) {
  commit(m_state.copyWith({.transition = transition}));
}

void EditorController::setResizeMode(ResizeMode mode) { commit(m_state.copyWith({.resizeMode = mode})); }

void EditorController::setExportQuality(ExportQuality quality) {
  commit(m_state.copyWith({.exportQuality = quality}));
}

void EditorController::reset() {
  // The signal is sent only when there were steps to drop.
  if (m_history.canUndo() || m_history.canRedo()) {
    m_history.clear();
    emit historyChanged();
  }
  publish(initialEditorState);
  // Clears the saved session instead of persisting, which would store the initial state as a
  // session.
  m_sessionSaver.clear();
}

// Each wait is followed by a check of the guard; if the controller is gone, a default state is
// returned instead of touching its members.
QCoro::Task<EditorState> EditorController::prepareForExport() {
  QPointer<EditorController> self(this);
  auto store = m_mediaStore;
  const QStringList mediaPaths = co_await store->materializeMediaPaths(m_state.mediaPaths());
  if (!self) co_return EditorState();
  const std::optional<QString> audioPath = co_await store->materializeAudioPath(m_state.audioPath);
  if (!self) co_return EditorState();
  applyPreparedPaths(mediaPaths, audioPath);
  // A named copy: GCC 12 moves from a member named in co_return.
  EditorState prepared = m_state;
  co_return prepared;
}

void EditorController::applyPreparedPaths(const QStringList& mediaPaths, const std::optional<QString>& audioPath) {
  // Paths are matched to clips by position, so a differing count stops the export before anything
  // is changed.
  if (mediaPaths.size() != m_state.media.size()) throw FileError(unreadableMediaMessage);
  QList<MediaItem> items;
  for (qsizetype i = 0; i < mediaPaths.size(); ++i) {
    const MediaItem& current = m_state.media[i];
    // Play time and volume come from the present state, so changes made to them while files were
    // being copied are kept.
    items.append(MediaItem(mediaPaths[i], current.durationSeconds(), current.volume()));
  }
  // A missing audio file yields none, which keeps the old path.
  EditorState::Patch patch{.media = items};
  if (audioPath) patch.audioPath = *audioPath;
  // Not an edit by the user, so no undo step is recorded for the changed paths.
  publishAndPersist(m_state.copyWith(patch));
}

}  // namespace kav

#include "moc_editor_controller.cpp"
