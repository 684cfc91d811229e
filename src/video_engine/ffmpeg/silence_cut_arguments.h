#pragma once

#include "silence_analysis.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kav::engine {

// Output frames of the cut, counted on its 30 fps grid: [first, end).
struct FrameSpan {
  qint64 first = 0;
  qint64 end = 0;
  friend bool operator==(const FrameSpan&, const FrameSpan&) = default;
};

inline constexpr int cutFrameRate = 30;

// The kept ranges snapped to whole frames and joined where they touch, so picture and sound of
// every piece last exactly as long and no frame is shown twice.
QList<FrameSpan> frameSpans(const QList<KeptRange>& ranges);
double spanSeconds(const QList<FrameSpan>& spans);

// The atempo chain that speeds sound up by `speed`: the rest first, then steps of 2.0, each
// step within atempo's 0.5..2 (2 -> "atempo=2.0", 3 -> "atempo=1.5,atempo=2.0"). Empty at 1.
QString tempoChain(double speed);

// One pass: picks the spans out of the input, joins them, speeds them up and scales the result.
// `wholeInput` skips the picking when the one span is the entire input.
struct CutPlan {
  QString video;
  QList<FrameSpan> spans;
  bool wholeInput = false;
  double speed = 1.0;
  bool dropSound = false;
  QString fitFilter;
  QString output;
};
QString cutGraph(const CutPlan& plan);
QStringList cutArguments(const CutPlan& plan);

}  // namespace kav::engine
