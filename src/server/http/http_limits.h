#pragma once

#include "server/http/request_head.h"

#include <chrono>

namespace kav::server {

// What one client may hold of the server, and for how long.
struct HttpLimits {
  RequestHeadLimits head;
  // The whole head must arrive within this, from its first byte (or from the connection).
  std::chrono::milliseconds headTime{10'000};
  // Longest pause inside a body; the whole body also gets headTime plus 1 s per 16 KB.
  std::chrono::milliseconds bodyPause{10'000};
  // A kept-alive connection with no request in progress closes after this.
  std::chrono::milliseconds idleTime{15'000};
  // After an early refusal (413 …), what the client still sends is read and dropped this long.
  std::chrono::milliseconds drainTime{2'000};
  qint64 drainBytes = 64 * 1024 * 1024;
  int connections = 512;
  int connectionsPerAddress = 32;
};

}  // namespace kav::server
