/*
 * Runs one blocking read and write loop, which the coroutine version wraps in a thread pool task.
 * Each failure after the output has opened cancels it, so commit is reached only once the loop has
 * ended and the data is synced.
 */
#include "streaming_copy.h"

#include "durable_file.h"

#include <QFile>
#include <QSaveFile>
#include <QtConcurrent>
#include <QCoro/QCoroFuture>

namespace kav {

namespace {
constexpr qint64 kChunkBytes = 1 << 20;
}

bool copyFileStreamingNow(const QString& source, const QString& destination) {
  QFile input(source);
  if (!input.open(QIODevice::ReadOnly)) return false;
  QSaveFile output(destination);
  // Also replaces a destination that is read-only or a link by a fresh file.
  output.setDirectWriteFallback(false);
  if (!output.open(QIODevice::WriteOnly)) return false;
  QByteArray chunk;
  while (!input.atEnd()) {
    chunk = input.read(kChunkBytes);
    // An empty chunk alone is no failure; it ends the copy only together with a read error.
    if (chunk.isEmpty() && input.error() != QFileDevice::NoError) {
      output.cancelWriting();
      return false;
    }
    if (output.write(chunk) != chunk.size()) {
      output.cancelWriting();
      return false;
    }
  }
  if (!output.flush() || !syncToDisk(output)) {
    output.cancelWriting();
    return false;
  }
  return output.commit();
}

QCoro::Task<bool> copyFileStreaming(QString source, QString destination) {
  // The paths are captured by value, so the worker has its own copies.
  QFuture<bool> copying = QtConcurrent::run([source, destination] { return copyFileStreamingNow(source, destination); });
  const bool copied = co_await copying;
  co_return copied;
}

}  // namespace kav
