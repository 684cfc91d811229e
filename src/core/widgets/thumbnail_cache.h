#pragma once

#include "core/process_singleton.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <QCoro/QCoroTask>
#include <chrono>
#include <optional>

class QProcess;

namespace kav {

// First frames of videos drawn by ffmpeg into small image files, so a long library shows
// thumbnails without an open player per tile. Entries are keyed by the video's path, the wanted
// size and the file's modification time, so a replaced video gets a fresh frame. Only a frame
// that a run finished writing is kept; requests for a frame already being drawn wait for that
// run instead of starting their own.
class ThumbnailCache : public QObject {
  Q_OBJECT
 public:
  static constexpr int kParallelRuns = 2;
  static constexpr std::chrono::milliseconds kDefaultRunTimeout{30000};

  // `ffmpegPath` empty: looked up beside the application and on the search path. Runs still
  // going when the application quits are ended.
  ThumbnailCache(QString folder, QString ffmpegPath = {}, QObject* parent = nullptr);
  ~ThumbnailCache() override;

  void setRunTimeout(std::chrono::milliseconds timeout) { m_runTimeout = timeout; }
  // Ends every run in flight (their requests get no frame) and starts no new one.
  void stopAll();
  int activeRuns() const { return m_active; }

  static ThumbnailCache* instance() { return ProcessSingleton<ThumbnailCache>::instance(); }

  // The frame scaled to cover `size` (cropped to it), or nothing when the file is missing, has
  // no decodable frame, or its run failed or took longer than the run time-out.
  QCoro::Task<std::optional<QString>> frameFor(QString videoPath, QSize size);

  static QString cacheKey(const QString& videoPath, QSize size, const QDateTime& modified);
  static QStringList frameArguments(const QString& videoPath, QSize size, const QString& output);
  int runs() const { return m_runs; }

 signals:
  void runFinished();

 private:
  QString m_folder;
  QString m_ffmpeg;
  std::chrono::milliseconds m_runTimeout = kDefaultRunTimeout;
  int m_active = 0;
  int m_runs = 0;
  bool m_stopped = false;
  QSet<QString> m_drawing;
  QList<QPointer<QProcess>> m_processes;
};

}  // namespace kav
