// The body of a failed backend request, from which the HTML tool shows the service's message.
#include "core/api/api_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const kav::ApiError error(kav::ApiError::Kind::badStatus, 500, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                            QStringLiteral("HTTP 500"));
  error.serverMessage();
  return 0;
}
