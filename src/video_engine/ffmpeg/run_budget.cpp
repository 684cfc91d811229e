#include "run_budget.h"

#include <algorithm>

namespace kav::engine {

namespace {

constexpr qint64 MiB = 1024 * 1024;

}  // namespace

RunDemand RunDemand::encoding(int width, int height, int outputs, int siblings) {
  return {.outputPixels = qint64(std::max(1, width)) * std::max(1, height),
          .outputs = std::max(1, outputs),
          .siblings = std::max(1, siblings)};
}

qint64 estimatedPeakBytes(const RunDemand& demand, int threads) {
  // The tool itself with its demuxers and decoders; a run without an encoder needs little more.
  constexpr qint64 processBase = 100 * MiB;
  if (demand.outputPixels <= 0) return processBase + 50 * MiB;
  const qint64 t = std::max(1, threads);
  // Per encoder: 40 MB + 15 MB a thread, and per million output pixels 160 MB + 10 MB a thread
  // (1.46 GB measured for one 2160x3840 clip at one thread, 1.77 GB at four, 3.15 GB at x264's
  // own choice on 15 cores; 0.43, 0.55 and 1.0 GB at 1080x1920).
  const double megapixels = double(demand.outputPixels) / 1e6;
  const qint64 perEncoder = (40 + 15 * t) * MiB + qint64(megapixels * double(160 + 10 * t) * double(MiB));
  return processBase + std::max(1, demand.outputs) * perEncoder;
}

QStringList withThreadLimit(QStringList arguments, int threads) {
  const QString count = QString::number(std::max(1, threads));
  QStringList limited{QStringLiteral("-filter_threads"), count, QStringLiteral("-filter_complex_threads"), count};
  limited.reserve(arguments.size() * 2);
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // Before an input its decoder's threads, before an encoder choice that encoder's.
    const bool input = argument == QLatin1String("-i");
    const bool encoder = argument == QLatin1String("-c:v") && i + 1 < arguments.size() &&
                         arguments[i + 1] != QLatin1String("copy");
    if (input || encoder) limited << QStringLiteral("-threads") << count;
    limited << argument;
  }
  return limited;
}

}  // namespace kav::engine
