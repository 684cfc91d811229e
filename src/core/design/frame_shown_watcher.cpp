/*
 * Keeps one queued connection to the current window's frameSwapped, dropping the old one before
 * the switch so that a replaced window stops reporting frames.
 */
#include "frame_shown_watcher.h"

namespace kav {

void FrameShownWatcher::setWindow(QQuickWindow* window) {
  if (m_window == window) return;
  disconnect(m_connection);
  m_window = window;
  if (window)
    m_connection = connect(window, &QQuickWindow::frameSwapped, this, &FrameShownWatcher::frameShown, Qt::QueuedConnection);
  emit windowChanged();
}

}  // namespace kav

#include "moc_frame_shown_watcher.cpp"
