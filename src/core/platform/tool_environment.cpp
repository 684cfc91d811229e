#include "core/platform/tool_environment.h"

#include <QString>

namespace kav {

QProcessEnvironment largeBufferToolEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#if defined(Q_OS_LINUX)
  // Unknown settings are ignored by glibc versions that lack this one, and by other C libraries.
  const QString name = QStringLiteral("GLIBC_TUNABLES");
  const QString hugePages = QStringLiteral("glibc.malloc.hugetlb=1");
  const QString current = environment.value(name);
  if (!current.contains(QLatin1String("glibc.malloc.hugetlb")))
    environment.insert(name, current.isEmpty() ? hugePages : current + QLatin1Char(':') + hugePages);
#endif
  return environment;
}

}  // namespace kav
