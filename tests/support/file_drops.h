#pragma once

// Drags from a file manager, sent to a real window the way the window system delivers them:
// enter, move, then drop (or leave) with text/uri-list data carrying file URLs.

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

namespace kav::test {

inline QList<QUrl> fileUrls(const QStringList& paths) {
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  return urls;
}

class FileDrag {
 public:
  // Enters the window and hovers over the centre of `over`.
  FileDrag(QQuickItem* over, const QList<QUrl>& urls) : m_window(over->window()) {
    m_data.setUrls(urls);
    m_at = over->mapToScene(QPointF(over->width() / 2, over->height() / 2)).toPoint();
    QDragEnterEvent enter(m_at, Qt::CopyAction, &m_data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window, &enter);
    QDragMoveEvent move(m_at, Qt::CopyAction, &m_data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window, &move);
    m_accepted = move.isAccepted();
    QTest::qWait(20);
  }
  ~FileDrag() {
    if (!m_done) leave();
  }
  bool accepted() const { return m_accepted; }
  void drop() {
    m_done = true;
    QDropEvent drop(m_at, Qt::CopyAction, &m_data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window, &drop);
  }
  void leave() {
    m_done = true;
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(m_window, &leave);
  }

 private:
  QWindow* m_window;
  QMimeData m_data;
  QPoint m_at;
  bool m_accepted = false;
  bool m_done = false;
};

// Drags the files over `target` and drops them there.
inline void dropFiles(QQuickItem* target, const QStringList& paths) {
  FileDrag drag(target, fileUrls(paths));
  drag.drop();
}

}  // namespace kav::test
