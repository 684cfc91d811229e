#pragma once

#include "server/http/http_message.h"

#include <QByteArray>
#include <QString>
#include <variant>

namespace kav::server {

struct RequestHeadLimits {
  qsizetype headBytes = 16 * 1024;
  int headerCount = 100;
  qint64 bodyBytes = 5 * 1024 * 1024;
};

// A complete, well-formed head: what follows it in the buffer is the body.
struct RequestHead {
  HttpRequest request;  // without its body
  qsizetype headBytes = 0;
  qint64 contentLength = 0;
  bool expectsContinue = false;
};

// A head the server will not serve; the connection closes after the answer, because where the
// next request would start is not known.
struct HeadRefusal {
  int status = 400;
  QString message;
};

struct HeadIncomplete {};

using HeadParse = std::variant<HeadIncomplete, RequestHead, HeadRefusal>;

// Reads a request head from the start of `buffer`, strictly: one Content-Length of plain digits,
// no Transfer-Encoding, CRLF line ends, no folded or nameless headers, a Host on HTTP/1.1. Framing
// that two parsers could read differently is what lets requests be smuggled past a proxy.
HeadParse parseRequestHead(const QByteArray& buffer, const RequestHeadLimits& limits);

}  // namespace kav::server
