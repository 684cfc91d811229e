#pragma once

#include <QList>
#include <QString>

namespace kav::engine {

// A stretch of the input, in seconds, that is kept.
struct KeptRange {
  double start = 0.0;
  double end = 0.0;
  friend bool operator==(const KeptRange&, const KeptRange&) = default;
};

// The input length from ffmpeg's "Duration: HH:MM:SS.ss" line; 0 when there is none.
double parseToolDuration(const QString& toolOutput);

// What ffmpeg said about its first input while reading it.
struct InputReport {
  double durationSeconds = 0.0;  // 0 without a readable "Duration:" line
  bool hasVideo = false;         // a picture stream other than cover art
  bool hasSound = false;
};
InputReport describeInput(const QString& toolOutput);

// The parts between the reported silences, longer than 0.1 s, widened by `padding` on each side
// and kept within 0..duration. Ranges are not merged.
QList<KeptRange> keptRanges(const QString& analysisOutput, double duration, double padding);

}  // namespace kav::engine
