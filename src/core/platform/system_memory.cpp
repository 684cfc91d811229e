/*
 * Asks each platform's own source for the available memory and falls through to 0 when none
 * answers; on Linux the count of free pages is the second choice after /proc/meminfo.
 */
#include "system_memory.h"

#include <QFile>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace kav {

qint64 availableMemoryBytes() {
#if defined(Q_OS_LINUX)
  // MemAvailable counts the page cache that can be dropped, which free memory alone does not.
  QFile info(QStringLiteral("/proc/meminfo"));
  if (info.open(QIODevice::ReadOnly)) {
    while (!info.atEnd()) {
      const QByteArray line = info.readLine();
      if (!line.startsWith("MemAvailable:")) continue;
      // The file counts in units of 1024 bytes: "MemAvailable:  2000 kB" splits into three parts
      // and gives 2000 * 1024 = 2048000.
      const QList<QByteArray> parts = line.simplified().split(' ');
      if (parts.size() >= 2) return parts[1].toLongLong() * 1024;
    }
  }
#endif
#if defined(Q_OS_WIN)
  MEMORYSTATUSEX status;
  // Windows requires the structure's size to be filled in before the call, which fails otherwise.
  status.dwLength = sizeof(status);
  if (GlobalMemoryStatusEx(&status)) return qint64(status.ullAvailPhys);
#elif defined(Q_OS_UNIX) && defined(_SC_AVPHYS_PAGES)
  const long pages = ::sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages > 0 && pageSize > 0) return qint64(pages) * pageSize;
#endif
  return 0;
}

}  // namespace kav
