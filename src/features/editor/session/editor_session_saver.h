#pragma once

#include "core/storage/app_preferences.h"
#include "features/editor/model/editor_state.h"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QThread>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace kav {

// Writes the editor session on a thread of its own, so an edit never waits for the disk.
// Requests made while a write runs collapse into one: the next write takes the newest request
// only, so the last state asked for is always the one that ends up stored, and it is on disk
// about one write after the request. The writes go through a preferences store of their own on
// the same file as the given one.
class EditorSessionSaver {
 public:
  explicit EditorSessionSaver(const AppPreferences& preferences);
  // Waits for what was asked, then ends the thread.
  ~EditorSessionSaver();
  EditorSessionSaver(const EditorSessionSaver&) = delete;
  EditorSessionSaver& operator=(const EditorSessionSaver&) = delete;

  void save(EditorState state);
  // Removes the stored session; a save asked for before it is dropped.
  void clear();
  // Blocks until every request made so far is stored (on quit, and for tests).
  void flush();

 private:
  // None inside means "clear".
  using Request = std::optional<EditorState>;
  void request(Request next);
  // On the writing thread: takes requests until none is left.
  void drain();

  const QString m_file;
  const QSettings::Format m_format;
  std::mutex m_mutex;
  std::condition_variable m_idle;
  std::optional<Request> m_pending;
  // A drain is queued or running; the next request needs no new one.
  bool m_draining = false;
  // Started on the first request: a process that never edits pays nothing. It runs an event
  // loop: QSettings posts itself events, which a thread without one never delivers and keeps
  // for ever (a little memory on every edit).
  QThread m_thread;
  // Lives on m_thread and owns the thread's own store, made there on the first write.
  std::unique_ptr<QObject> m_writer;
  QSettings* m_store = nullptr;
};

}  // namespace kav
