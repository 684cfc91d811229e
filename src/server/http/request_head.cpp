#include "server/http/request_head.h"

#include <QUrl>

namespace kav::server {

namespace {

bool isTokenChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(QByteArrayView text) {
  if (text.isEmpty()) return false;
  for (char c : text)
    if (!isTokenChar(c)) return false;
  return true;
}

bool hasControlCharacters(QByteArrayView text) {
  for (char c : text)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) return true;
  return false;
}

HeadRefusal malformed() { return {400, QStringLiteral("The request is malformed.")}; }

}  // namespace

HeadParse parseRequestHead(const QByteArray& buffer, const RequestHeadLimits& limits) {
  const qsizetype end = buffer.indexOf("\r\n\r\n");
  if (end < 0) {
    if (buffer.size() > limits.headBytes) return HeadRefusal{431, QStringLiteral("The request's headers are too large.")};
    return HeadIncomplete{};
  }
  if (end + 4 > limits.headBytes) return HeadRefusal{431, QStringLiteral("The request's headers are too large.")};

  const QList<QByteArray> lines = buffer.left(end).split('\n');
  RequestHead head;
  head.headBytes = end + 4;
  HttpRequest& request = head.request;

  // Every line but the last ends in "\r\n": a bare LF or CR is refused, not guessed at.
  QList<QByteArray> clean;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QByteArray line = lines.at(i);
    if (i + 1 < lines.size()) {
      if (!line.endsWith('\r')) return malformed();
      line.chop(1);
    }
    if (line.contains('\r')) return malformed();
    clean << line;
  }

  const QList<QByteArray> parts = clean.constFirst().split(' ');
  if (parts.size() != 3 || !isToken(parts[0]) || !parts[1].startsWith('/') || hasControlCharacters(parts[1]))
    return malformed();
  if (parts[2] == "HTTP/1.1") {
    request.http10 = false;
  } else if (parts[2] == "HTTP/1.0") {
    request.http10 = true;
  } else if (parts[2].startsWith("HTTP/")) {
    return HeadRefusal{505, QStringLiteral("Only HTTP/1.0 and HTTP/1.1 are served.")};
  } else {
    return malformed();
  }
  request.method = parts[0];
  const qsizetype question = parts[1].indexOf('?');
  request.path = QUrl::fromPercentEncoding(question < 0 ? parts[1] : parts[1].left(question));
  if (question >= 0) request.query = QUrlQuery(QString::fromUtf8(parts[1].mid(question + 1)));

  if (clean.size() - 1 > limits.headerCount) return HeadRefusal{431, QStringLiteral("The request has too many headers.")};
  int lengths = 0;
  for (qsizetype i = 1; i < clean.size(); ++i) {
    const QByteArray& line = clean.at(i);
    const qsizetype colon = line.indexOf(':');
    // No space before the colon and no folded continuation lines (RFC 9112 5.1, 5.2).
    if (colon <= 0 || !isToken(QByteArrayView(line).first(colon))) return malformed();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (hasControlCharacters(value)) return malformed();
    const QByteArray name = line.left(colon).toLower();
    if (name == "transfer-encoding")
      return HeadRefusal{501, QStringLiteral("Transfer-Encoding is not supported; send Content-Length.")};
    if (name == "content-length") {
      ++lengths;
      bool ok = false;
      const qint64 length = value.toLongLong(&ok);
      if (lengths > 1 || value.isEmpty() || value.size() > 18 || !ok || value.front() == '+' || value.front() == '-')
        return malformed();
      for (char c : value)
        if (c < '0' || c > '9') return malformed();
      head.contentLength = length;
    }
    request.headers.append({name, value});
  }
  if (!request.http10 && !request.hasHeader("host")) return malformed();
  if (request.hasHeader("expect")) {
    const QByteArray expect = request.header("expect").toLower();
    if (expect != "100-continue") return HeadRefusal{417, QStringLiteral("Only \"Expect: 100-continue\" is understood.")};
    head.expectsContinue = !request.http10;
  }
  if (head.contentLength > limits.bodyBytes) return HeadRefusal{413, QStringLiteral("The request is larger than 5 MB.")};
  return head;
}

}  // namespace kav::server
