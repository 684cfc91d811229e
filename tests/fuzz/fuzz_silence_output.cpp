// ffmpeg's error output of a silence analysis: input listing, length and silence times.
#include "silence_analysis.h"
#include "tool_output.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = kav::engine::decodeToolOutput(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  const kav::engine::InputReport input = kav::engine::describeInput(text);
  const double duration = input.durationSeconds;
  if (duration < 0) std::abort();
  for (const kav::engine::KeptRange& range : kav::engine::keptRanges(text, duration, 0.1)) {
    // Kept ranges always lie inside the input and run forwards.
    if (!(range.start >= 0) || !(range.end <= duration) || !(range.start < range.end)) std::abort();
  }
  if (kav::engine::lastToolMessage(text).isEmpty() || kav::engine::toolFailureMessage(text).isEmpty()) std::abort();
  kav::engine::reportsUnfinishedOutput(text);
  return 0;
}
