#include "thumbnail_cache.h"

#include "core/platform/paths.h"
#include "core/platform/first_frame_writer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QCoro/QCoroFuture>

namespace kav {

ThumbnailCache::ThumbnailCache(QString folder, FirstFrameWriter& frames, QObject* parent)
    : QObject(parent), m_folder(std::move(folder)), m_frames(frames) {
  // Suspended requests are never resumed after the event loop ends; their children must not
  // outlive the application.
  if (QCoreApplication* app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this, &ThumbnailCache::stopAll);
}

ThumbnailCache::~ThumbnailCache() { stopAll(); }

void ThumbnailCache::stopAll() {
  m_stopped = true;
  m_frames.cancelAll();
  for (QueuedFrame& frame : m_queue) {
    m_drawing.remove(frame.output);
    frame.promise.addResult(Frame());
    frame.promise.finish();
  }
  m_queue.clear();
}

QString ThumbnailCache::cacheKey(const QString& videoPath, QSize size, const QDateTime& modified, double atSeconds) {
  QByteArray identity = videoPath.toUtf8() + '\n' + QByteArray::number(size.width()) + 'x' +
                        QByteArray::number(size.height()) + '\n' + QByteArray::number(modified.toMSecsSinceEpoch());
  // The first frame keeps the key it always had, so frames drawn before stay valid.
  if (atSeconds > 0) identity += "\n@" + QByteArray::number(qRound64(atSeconds * 1000));
  return QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex());
}

QCoro::Task<std::optional<QString>> ThumbnailCache::frameFor(QString videoPath, QSize size, double atSeconds) {
  const QFileInfo video(videoPath);
  if (!video.isFile() || size.isEmpty() || m_stopped) co_return std::nullopt;
  const QString output =
      paths::join(m_folder, cacheKey(video.absoluteFilePath(), size, video.lastModified(), atSeconds) + QStringLiteral(".jpg"));
  if (QFileInfo(output).isFile()) co_return output;
  if (!QDir().mkpath(m_folder)) co_return std::nullopt;

  QPointer<ThumbnailCache> self(this);
  ++m_pending;
  const auto answered = qScopeGuard([self] {
    if (self) --self->m_pending;
  });
  // The same frame asked twice (two tiles of one video) is drawn once.
  if (!m_drawing.contains(output)) {
    QPromise<Frame> promise;
    promise.start();
    m_drawing.insert(output, promise.future());
    m_queue.push_back(QueuedFrame{videoPath, size, atSeconds, output, std::move(promise)});
    startQueued();
  }
  QFuture<Frame> frame = m_drawing.value(output);
  co_return co_await frame;
}

// A long library asks for many frames at once; a few runs at a time keep the machine usable.
void ThumbnailCache::startQueued() {
  while (!m_stopped && m_active < kParallelRuns && !m_queue.empty()) {
    QueuedFrame next = std::move(m_queue.front());
    m_queue.pop_front();
    draw(std::move(next));
  }
}

QCoro::Task<> ThumbnailCache::draw(QueuedFrame frame) {
  QPointer<ThumbnailCache> self(this);
  const QString& output = frame.output;
  // Drawn meanwhile by a run for an equal request that had already ended.
  bool ok = QFileInfo(output).isFile();
  if (!ok) {
    ++m_active;
    ++m_runs;
    const QString partial = output + QStringLiteral(".part.jpg");
    QFile::remove(partial);
    auto drawing = m_frames.writeFrameAt(frame.videoPath, frame.size, partial, frame.atSeconds);
    ok = co_await std::move(drawing);
    if (self) {
      --m_active;
      ok = ok && !m_stopped && QFile::rename(partial, output);
    }
    if (!ok) QFile::remove(partial);
  }
  frame.promise.addResult(ok ? Frame(output) : Frame());
  frame.promise.finish();
  if (!self) co_return;
  m_drawing.remove(output);
  emit runFinished();
  startQueued();
}

}  // namespace kav

#include "moc_thumbnail_cache.cpp"
