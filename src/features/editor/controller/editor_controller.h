#pragma once

#include "core/platform/app_directories.h"
#include "core/platform/clock.h"
#include "core/platform/file_picker.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"
#include "features/editor/controller/edit_history.h"
#include "features/editor/model/editor_state.h"
#include "features/editor/session/editor_session_saver.h"
#include "shared/media/local_editor_media_store.h"
#include "video_engine/media_probe.h"

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <memory>

class QQmlEngine;
class QJSEngine;

namespace kav {

// Owns the one project of the "Create" flow; the only code that changes it. Every change
// publishes a whole new state and (except selection) saves the session without waiting.
// Index arguments outside the timeline make an operation do nothing at all.
class EditorController : public QObject {
  Q_OBJECT
  Q_PROPERTY(kav::EditorState state READ stateForQml NOTIFY stateChanged)
  Q_PROPERTY(bool canUndo READ canUndo NOTIFY historyChanged)
  Q_PROPERTY(bool canRedo READ canRedo NOTIFY historyChanged)

 public:
  // The extensions the media picker offers, in this order.
  static const QStringList mediaExtensions;
  static inline const QString unreadableMediaMessage =
      QStringLiteral("Kavendum could not read the selected media. Please choose the file again.");

  // The first state is the saved session, or the initial state when there is none.
  EditorController(AppPreferences& preferences, FilePicker& picker, MediaProbe& probe,
                   const AppDirectories& directories, const Clock& clock, QObject* parent = nullptr);

  static EditorController* create(QQmlEngine*, QJSEngine*) { return ProcessSingleton<EditorController>::forQml(); }

  const EditorState& state() const { return m_state; }

  // Replaces the timeline with the picked files, sharing the current project length.
  QCoro::Task<> pickMedia();
  // Appends the picked files (not already on the timeline), then refits to the soundtrack.
  QCoro::Task<> addMedia();
  QCoro::Task<> setAudioPath(QString path, bool isNarration = false);
  QCoro::Task<> setNarration(QString path);
  // Copies every source into the store again (a no-op for files already there) and returns the
  // state to export. Throws FileError(unreadableMediaMessage) when a media file is gone.
  QCoro::Task<EditorState> prepareForExport();

  // `newIndex` is the gap index of a drag, counted before the item is taken out.
  Q_INVOKABLE void reorderMedia(int oldIndex, int newIndex);
  Q_INVOKABLE void removeMediaAt(int index);
  Q_INVOKABLE void selectMedia(int index);
  Q_INVOKABLE void setDuration(int seconds);
  Q_INVOKABLE void setClipDuration(int index, int seconds);
  Q_INVOKABLE void setClipVolume(int index, double volume);
  Q_INVOKABLE void removeAudio();
  void setPreset(const VideoPreset& preset);
  Q_INVOKABLE void setPresetById(const QString& id) { setPreset(presetById(id)); }
  Q_INVOKABLE void setEffect(kav::editor_options::ClipEffect effect);
  Q_INVOKABLE void setTransition(kav::editor_options::FrameTransition transition);
  void setResizeMode(ResizeMode mode);
  Q_INVOKABLE void setFillFrame(bool fill) { setResizeMode(fill ? ResizeMode::fill : ResizeMode::fit); }
  Q_INVOKABLE void setExportQuality(kav::editor_options::ExportQuality quality);
  // Back to the initial state; the saved session is removed, stored copies are kept.
  Q_INVOKABLE void reset();
  // Blocks until the session of every change so far is stored (saves run off this thread).
  void flushSession();

  // Steps back or forward through the project's edits; the result is saved like an edit.
  Q_INVOKABLE void undo();
  Q_INVOKABLE void redo();
  bool canUndo() const { return m_history.canUndo(); }
  bool canRedo() const { return m_history.canRedo(); }

  // The asynchronous operations for QML (`.then(...)`).
  Q_INVOKABLE QCoro::QmlTask pickMediaFromQml() { return pickMedia(); }
  Q_INVOKABLE QCoro::QmlTask addMediaFromQml() { return addMedia(); }
  Q_INVOKABLE QCoro::QmlTask setAudioPathFromQml(const QString& path, bool isNarration) {
    return setAudioPath(path, isNarration);
  }

  // One play time per item: the total (at least 1) split as evenly as whole seconds allow,
  // the first items taking the remainder; never below 1.
  static QList<int> distributeEvenly(int count, int totalSeconds);
  // The current length for an empty timeline, else the rounded average play time.
  static int defaultClipSeconds(const QList<MediaItem>& items, int durationSeconds);

 signals:
  void stateChanged();
  void historyChanged();

 private:
  EditorState stateForQml() const { return m_state; }
  void publish(EditorState next);
  void persist();
  void publishAndPersist(EditorState next);
  // An edit the user can undo: records the state before it, then publishes and saves.
  void commit(EditorState next, const QString& historyKey = {});
  void recordEdit(const QString& historyKey = {});
  bool isValidIndex(int index) const { return index >= 0 && index < m_state.media.size(); }
  // Items with new play times, path, kind and volume kept.
  static QList<MediaItem> retimed(const QList<MediaItem>& items, const QList<int>& seconds);
  // The state with play times shared over the soundtrack's known length (unchanged otherwise).
  static EditorState refitMediaToAudio(const EditorState& state);
  QCoro::Task<QStringList> pickMediaPaths();
  // The synchronous halves of the asynchronous operations, run once their waits are over.
  void replaceMedia(const QStringList& paths);
  void appendMedia(const QStringList& paths);
  void applyAudioLength(const QString& probedPath, std::optional<int> seconds);
  void applyPreparedPaths(const QStringList& mediaPaths, const std::optional<QString>& audioPath);

  AppPreferences& m_preferences;
  FilePicker& m_picker;
  MediaProbe& m_probe;
  // Shared with running coroutines so a copy in flight never outlives its store.
  std::shared_ptr<LocalEditorMediaStore> m_mediaStore;
  EditorState m_state;
  EditorSessionSaver m_sessionSaver;
  EditHistory m_history;
};

}  // namespace kav
