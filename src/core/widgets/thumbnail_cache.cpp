#include "thumbnail_cache.h"

#include "core/platform/paths.h"
#include "core/platform/first_frame_writer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QCoro/QCoroTimer>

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
  // A long library asks for many frames at once; a few runs at a time keep the machine usable.
  // The same frame asked twice (two tiles of one video) is drawn once: the later request waits
  // for the run already going and takes its outcome.
  while (m_active >= kParallelRuns || m_drawing.contains(output)) {
    // A short wait rather than awaiting runFinished: that signal is queued to every waiter, and
    // two runs ending close together would resume a waiter that has already moved on.
    const bool shared = m_drawing.contains(output);
    auto pause = QCoro::sleepFor(std::chrono::milliseconds(15));
    co_await std::move(pause);
    if (!self || self->m_stopped) co_return std::nullopt;
    if (shared && !m_drawing.contains(output))
      co_return QFileInfo(output).isFile() ? std::optional<QString>(output) : std::nullopt;
  }
  if (QFileInfo(output).isFile()) co_return output;
  ++m_active;
  ++m_runs;
  m_drawing.insert(output);
  const QString partial = output + QStringLiteral(".part.jpg");
  QFile::remove(partial);
  auto drawing = m_frames.writeFrameAt(videoPath, size, partial, atSeconds);
  const bool ok = co_await std::move(drawing);
  if (!self) co_return std::nullopt;
  --m_active;
  m_drawing.remove(output);
  emit runFinished();
  if (!ok || m_stopped || !QFile::rename(partial, output)) {
    QFile::remove(partial);
    co_return !m_stopped && QFileInfo(output).isFile() ? std::optional<QString>(output) : std::nullopt;
  }
  co_return output;
}

}  // namespace kav

#include "moc_thumbnail_cache.cpp"
