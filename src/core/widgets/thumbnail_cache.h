#pragma once

#include "core/process_singleton.h"

#include <QDateTime>
#include <QObject>
#include <QSize>
#include <QString>
#include <QCoro/QCoroTask>
#include <optional>

namespace kav {

class AppDirectories;

// First frames of videos drawn by ffmpeg into small image files, so a long library shows
// thumbnails without an open player per tile. Entries are keyed by the video's path, the wanted
// size and the file's modification time, so a replaced video gets a fresh frame.
class ThumbnailCache : public QObject {
  Q_OBJECT
 public:
  static constexpr int kParallelRuns = 2;

  // `ffmpegPath` empty: looked up beside the application and on the search path.
  ThumbnailCache(QString folder, QString ffmpegPath = {}, QObject* parent = nullptr);

  static ThumbnailCache* instance() { return ProcessSingleton<ThumbnailCache>::instance(); }

  // The frame scaled to cover `size` (cropped to it), or nothing when the file is missing or
  // has no decodable frame.
  QCoro::Task<std::optional<QString>> frameFor(QString videoPath, QSize size);

  static QString cacheKey(const QString& videoPath, QSize size, const QDateTime& modified);
  static QStringList frameArguments(const QString& videoPath, QSize size, const QString& output);
  int runs() const { return m_runs; }

 signals:
  void runFinished();

 private:
  QString m_folder;
  QString m_ffmpeg;
  int m_active = 0;
  int m_runs = 0;
};

void installThumbnailCache(const AppDirectories& directories);

}  // namespace kav
