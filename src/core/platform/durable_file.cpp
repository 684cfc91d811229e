/*
 * Forces an open file's written data out of Qt's buffer and then out of the system's cache.
 */
#include "core/platform/durable_file.h"

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace kav {

bool syncToDisk(QFileDevice& file) {
  // Flush comes first: the sync calls below do not see bytes still in Qt's buffer.
  if (!file.isOpen() || !file.flush()) return false;
  const int descriptor = file.handle();
  if (descriptor < 0) return false;
#ifdef Q_OS_WIN
  return _commit(descriptor) == 0;
#else
  return ::fsync(descriptor) == 0;
#endif
}

}  // namespace kav
