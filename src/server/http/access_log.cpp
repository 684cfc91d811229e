/*
 * Builds one text line per answered or abandoned request and writes it to standard error.
 */
#include "server/http/access_log.h"

#include <QUrl>
#include <cstdio>

namespace kav::server {

QByteArray accessLogLine(const QDateTime& when, const QByteArray& method, const QString& path, int status, qsizetype bytes,
                         double milliseconds) {
  QByteArray safeMethod = method.left(16);
  // Blanks are replaced too, so the method stays a single space-separated field: "GE T" becomes
  // "GE?T".
  for (char& c : safeMethod)
    if (c <= ' ' || c > '~') c = '?';
  // Cut before encoding, so the logged path can exceed 512 characters.
  const QByteArray safePath = path.isEmpty() ? QByteArray("-") : QUrl::toPercentEncoding(path.left(512), "/-._~!$&'()*+,;=:@");
  return when.toUTC().toString(Qt::ISODateWithMs).toLatin1() + ' ' + safeMethod + ' ' + safePath + ' ' + QByteArray::number(status) + ' ' +
         QByteArray::number(bytes) + ' ' + QByteArray::number(milliseconds, 'f', 1) + "ms\n";
}

void writeAccessLog(const QByteArray& line) {
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
  // Flushed so each line appears at once.
  std::fflush(stderr);
}

}  // namespace kav::server
