// kavendum-cli's command line: layer specifications and whole argument lists (one per line).
#include "cli_options.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  if (const std::optional<kav::ReelLayerSpec> layer = kav::cli::parseReelLayer(text); layer && layer->path.isEmpty())
    std::abort();
  if (const std::optional<kav::WatermarkLayerSpec> layer = kav::cli::parseWatermarkLayer(text); layer && layer->path.isEmpty())
    std::abort();
  const auto parsed = kav::cli::parseCommandLine(text.split(QLatin1Char('\n')));
  if (const kav::cli::CliRequest* request = std::get_if<kav::cli::CliRequest>(&parsed); request && request->command != QLatin1String("help")) {
    // Every size, length and speed that gets through is one the engine can take.
    if (request->width % 2 != 0 || request->height % 2 != 0 || request->width < 16 || request->height > 8192) std::abort();
    if (request->speed < 1 || request->speed > 4) std::abort();
  }
  return 0;
}
