#pragma once

#include "core/process_singleton.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QSize>
#include <QString>
#include <QCoro/QCoroTask>
#include <chrono>
#include <deque>
#include <optional>

namespace kav {

class FirstFrameWriter;

// Frames of videos (the first, or one at a given time) drawn by the media probe (its frame part)
// into small image files, so a long library shows thumbnails without an open player per tile.
// Entries are keyed by the video's path, the wanted size, the time and the file's modification
// time, so a replaced video gets a fresh frame. Only a frame that a run finished writing is kept.
// Each frame being drawn is one shared future: requests for it wait on that future instead of
// starting their own run.
class ThumbnailCache : public QObject {
  Q_OBJECT
 public:
  static constexpr int kParallelRuns = 2;

  // The frames are drawn by `frames`, which must outlive the cache; stopping the cache stops
  // every call of it, so the cache wants one of its own. Runs still going when the application
  // quits are ended.
  ThumbnailCache(QString folder, FirstFrameWriter& frames, QObject* parent = nullptr);
  ~ThumbnailCache() override;

  // Ends every run in flight (their requests get no frame) and starts no new one.
  void stopAll();
  int activeRuns() const { return m_active; }
  // Requests not answered yet, those waiting for a run included.
  int pendingRequests() const { return m_pending; }

  static ThumbnailCache* instance() { return ProcessSingleton<ThumbnailCache>::instance(); }

  // The frame scaled to cover `size` (cropped to it), or nothing when the file is missing, has
  // no decodable frame, or its run failed or took longer than the probe allows. `atSeconds` past
  // the end gives no frame.
  QCoro::Task<std::optional<QString>> frameFor(QString videoPath, QSize size, double atSeconds = 0);

  static QString cacheKey(const QString& videoPath, QSize size, const QDateTime& modified, double atSeconds = 0);
  int runs() const { return m_runs; }

 signals:
  void runFinished();

 private:
  using Frame = std::optional<QString>;
  struct QueuedFrame {
    QString videoPath;
    QSize size;
    double atSeconds;
    QString output;
    QPromise<Frame> promise;
  };
  void startQueued();
  QCoro::Task<> draw(QueuedFrame frame);

  QString m_folder;
  FirstFrameWriter& m_frames;
  int m_active = 0;
  int m_runs = 0;
  int m_pending = 0;
  bool m_stopped = false;
  // Frames asked for and not yet drawn, by output file; those waiting for a run slot in order.
  QHash<QString, QFuture<Frame>> m_drawing;
  std::deque<QueuedFrame> m_queue;
};

}  // namespace kav
