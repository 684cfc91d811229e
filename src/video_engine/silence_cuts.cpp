/*
 * Turns silences into the ranges of an input to keep, and kept ranges back into cuts, a total
 * length and a summary line. Padded ranges can overlap when a pause is shorter than both margins
 * together, so the cuts and the total are taken from mergedRanges, where shared time counts once.
 */
#include "silence_cuts.h"

#include <algorithm>
#include <cmath>

namespace kav {

// The silences must come in time order, since the cursor takes over each one's end. With a
// duration of 5, margins of 0.1 and one silence from 2 to 3, the raw ranges 0 to 2 and 3 to 5
// become 0 to 2.1 and 2.9 to 5.
QList<KeptRange> rangesBetweenSilences(const QList<SilentStretch>& silences, double duration, CutMargins margins) {
  QList<KeptRange> raw;
  double cursor = 0.0;
  for (const SilentStretch& silence : silences) {
    if (cursor < silence.start) raw << KeptRange{cursor, silence.start};
    cursor = silence.end;
  }
  if (cursor < duration) raw << KeptRange{cursor, duration};

  QList<KeptRange> kept;
  for (const KeptRange& range : raw) {
    // Tools print times with a few decimals; the tolerance keeps a range of exactly 0.1 s
    // (2.1 - 2.0 in binary is a hair above 0.1) on the dropped side.
    if (range.end - range.start <= 0.1 + 1e-9) continue;
    const KeptRange padded{std::clamp(range.start - margins.before, 0.0, duration),
                           std::clamp(range.end + margins.after, 0.0, duration)};
    // A range reported past the input's end is nothing to keep.
    if (padded.end > padded.start) kept << padded;
  }
  return kept;
}

QList<KeptRange> mergedRanges(const QList<KeptRange>& ranges) {
  QList<KeptRange> sorted = ranges;
  std::stable_sort(sorted.begin(), sorted.end(), [](const KeptRange& a, const KeptRange& b) { return a.start < b.start; });
  QList<KeptRange> merged;
  for (const KeptRange& range : sorted) {
    if (range.end <= range.start) continue;
    // Sorting by start means only the last merged range can touch this one. The max keeps 0 to 5
    // whole when 1 to 2 lies inside it.
    if (!merged.isEmpty() && range.start <= merged.last().end) merged.last().end = std::max(merged.last().end, range.end);
    else merged << range;
  }
  return merged;
}

QList<SilentStretch> cutStretches(const QList<KeptRange>& ranges, double duration) {
  QList<SilentStretch> cuts;
  double cursor = 0.0;
  for (const KeptRange& range : mergedRanges(ranges)) {
    if (range.start > cursor) cuts << SilentStretch{cursor, range.start};
    cursor = std::max(cursor, range.end);
  }
  if (duration > cursor) cuts << SilentStretch{cursor, duration};
  return cuts;
}

double keptSeconds(const QList<KeptRange>& ranges) {
  double total = 0.0;
  for (const KeptRange& range : mergedRanges(ranges)) total += range.end - range.start;
  return total;
}

QString spokenLength(double seconds) {
  // Rounded before the split, so 59.6 reads "1 min 0 s" and not "60 s". From an hour up the
  // seconds are dropped: 3725 reads "1 h 2 min".
  const qint64 whole = std::llround(std::max(0.0, seconds));
  const qint64 hours = whole / 3600, minutes = whole / 60 % 60, rest = whole % 60;
  if (hours > 0) return QStringLiteral("%1 h %2 min").arg(hours).arg(minutes);
  if (minutes > 0) return QStringLiteral("%1 min %2 s").arg(minutes).arg(rest);
  return QStringLiteral("%1 s").arg(rest);
}

QString cutSummary(const QList<KeptRange>& ranges, double duration) {
  const QList<SilentStretch> cuts = cutStretches(ranges, duration);
  if (cuts.isEmpty()) return QStringLiteral("No pauses to remove");
  const double removed = duration - keptSeconds(ranges);
  const QString pauses = cuts.size() == 1 ? QStringLiteral("1 pause") : QStringLiteral("%1 pauses").arg(cuts.size());
  const QString shorter = removed < 10.0 ? QStringLiteral("%1 s").arg(removed, 0, 'f', 1) : spokenLength(removed);
  return QStringLiteral("Removes %1 \u00b7 %2 shorter").arg(pauses, shorter);
}

}  // namespace kav
