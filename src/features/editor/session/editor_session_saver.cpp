#include "editor_session_saver.h"

#include "editor_session.h"

#include <memory>

namespace kav {

EditorSessionSaver::EditorSessionSaver(const AppPreferences& preferences)
    : m_file(preferences.store()->fileName()), m_format(preferences.store()->format()) {}

EditorSessionSaver::~EditorSessionSaver() {
  {
    std::unique_lock lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_one();
  if (m_thread.joinable()) m_thread.join();
}

void EditorSessionSaver::save(EditorState state) { request(Request(std::move(state))); }

void EditorSessionSaver::clear() { request(Request()); }

void EditorSessionSaver::request(Request next) {
  {
    std::unique_lock lock(m_mutex);
    m_pending = std::move(next);
    if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
  }
  m_wake.notify_one();
}

void EditorSessionSaver::flush() {
  std::unique_lock lock(m_mutex);
  m_idle.wait(lock, [this] { return !m_pending && !m_writing; });
}

void EditorSessionSaver::run() {
  // QSettings objects are reentrant, not shared: this thread keeps one of its own. Instances on
  // the same file in one process share their cache, so readers elsewhere see each write.
  QSettings store(m_file, m_format);
  AppPreferences preferences(&store);
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_pending || m_stopping; });
    if (!m_pending) return;
    const Request next = std::move(*m_pending);
    m_pending.reset();
    m_writing = true;
    lock.unlock();
    // Both complete before they return: the store is written and flushed.
    if (next)
      preferences.saveEditorSession(editor_session::toRecord(*next));
    else
      preferences.clearEditorSession();
    lock.lock();
    m_writing = false;
    if (!m_pending) m_idle.notify_all();
  }
}

}  // namespace kav
