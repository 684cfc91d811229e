#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace kav::server {

// One access log line: UTC time, method, path (never the query, where tokens and ids travel),
// status, body bytes sent, milliseconds. Control and non-ASCII characters of the path are
// percent-encoded, so a request cannot forge log lines.
QByteArray accessLogLine(const QDateTime& when, const QByteArray& method, const QString& path, int status, qsizetype bytes,
                         double milliseconds);

// Appends a line to the server's log (standard error).
void writeAccessLog(const QByteArray& line);

}  // namespace kav::server
