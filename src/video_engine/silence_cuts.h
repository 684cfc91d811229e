#pragma once

#include <QList>
#include <QString>

namespace kav {

// A stretch of the input, in seconds, that is kept.
struct KeptRange {
  double start = 0.0;
  double end = 0.0;
  friend bool operator==(const KeptRange&, const KeptRange&) = default;
};

// A silent stretch as the analysis found it, in seconds of the input.
struct SilentStretch {
  double start = 0.0;
  double end = 0.0;
  friend bool operator==(const SilentStretch&, const SilentStretch&) = default;
};

// Speech kept around each cut: `before` is kept ahead of speech that starts after a pause,
// `after` behind speech that ends before one.
struct CutMargins {
  double before = 0.1;
  double after = 0.1;
};

// The parts between the silences, longer than 0.1 s, widened by the margins and kept within
// 0..duration. A silence without an end runs to the end of the input.
QList<KeptRange> rangesBetweenSilences(const QList<SilentStretch>& silences, double duration, CutMargins margins);

// The kept ranges with overlaps joined, so no stretch of the input plays twice.
QList<KeptRange> mergedRanges(const QList<KeptRange>& ranges);

// The stretches of 0..duration that the ranges leave out, in order.
QList<SilentStretch> cutStretches(const QList<KeptRange>& ranges, double duration);

double keptSeconds(const QList<KeptRange>& ranges);

// "Removes 37 pauses · 4 min 12 s shorter", or "No pauses to remove".
QString cutSummary(const QList<KeptRange>& ranges, double duration);

// "4 min 12 s", "12 s", "1 h 2 min"
QString spokenLength(double seconds);

}  // namespace kav
