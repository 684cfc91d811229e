#include "editor_session_saver.h"

#include "editor_session.h"

#include <QMetaObject>

#include <memory>

namespace kav {

EditorSessionSaver::EditorSessionSaver(const AppPreferences& preferences)
    : m_file(preferences.store()->fileName()), m_format(preferences.store()->format()) {}

EditorSessionSaver::~EditorSessionSaver() {
  if (!m_thread.isRunning()) return;
  flush();
  m_thread.quit();
  m_thread.wait();
  // Only once its thread has ended: nothing of it can be running then.
  m_writer.reset();
}

void EditorSessionSaver::save(EditorState state) { request(Request(std::move(state))); }

void EditorSessionSaver::clear() { request(Request()); }

void EditorSessionSaver::request(Request next) {
  std::unique_lock lock(m_mutex);
  m_pending = std::move(next);
  if (!m_thread.isRunning()) {
    m_writer = std::make_unique<QObject>();
    m_writer->moveToThread(&m_thread);
    m_thread.start();
  }
  if (m_draining) return;
  m_draining = true;
  QMetaObject::invokeMethod(m_writer.get(), [this] { drain(); }, Qt::QueuedConnection);
}

void EditorSessionSaver::flush() {
  std::unique_lock lock(m_mutex);
  m_idle.wait(lock, [this] { return !m_draining; });
}

void EditorSessionSaver::drain() {
  // QSettings objects are reentrant, not shared: this thread keeps one of its own. Instances on
  // the same file in one process share their cache, so readers elsewhere see each write.
  if (!m_store) m_store = new QSettings(m_file, m_format, m_writer.get());
  AppPreferences preferences(m_store);
  std::unique_lock lock(m_mutex);
  while (m_pending) {
    const Request next = std::move(*m_pending);
    m_pending.reset();
    lock.unlock();
    // Both complete before they return: the store is written and flushed.
    if (next)
      preferences.saveEditorSession(editor_session::toRecord(*next));
    else
      preferences.clearEditorSession();
    lock.lock();
  }
  m_draining = false;
  m_idle.notify_all();
}

}  // namespace kav
