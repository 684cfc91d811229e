// ffprobe's JSON reply, as the duration probe and the video metadata reader read it.
#include "desktop_media_probe.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray report(reinterpret_cast<const char*>(data), qsizetype(size));
  if (const std::optional<int> seconds = kav::DesktopMediaProbe::durationFromReport(report); seconds && *seconds < 0)
    std::abort();
  if (const std::optional<kav::VideoMetadata> metadata = kav::DesktopMediaProbe::metadataFromReport(report)) {
    if (!(metadata->width > 0) || !(metadata->height > 0) || !(metadata->durationSeconds >= 0)) std::abort();
  }
  return 0;
}
