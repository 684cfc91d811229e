#pragma once

#include "video_engine/silence_cuts.h"

#include <QList>
#include <QString>

namespace kav::engine {

using ::kav::KeptRange;

// The input length from ffmpeg's "Duration: HH:MM:SS.ss" line; 0 when there is none.
double parseToolDuration(const QString& toolOutput);

// The last "time=" of the tool's progress lines: how far it read; 0 without one.
double lastReportedTime(const QString& toolOutput);
// The length from the "Duration:" line, or, when the file does not say (a browser's or a
// stream's recording: "Duration: N/A"), how far a run that read it all got.
double measuredDuration(const QString& toolOutput);

// What ffmpeg said about its first input while reading it.
struct InputReport {
  double durationSeconds = 0.0;  // the measured duration; 0 when neither says
  bool hasVideo = false;         // a picture stream other than cover art
  bool hasSound = false;
  int width = 0;  // of the picture stream, 0 when not given
  int height = 0;
};
InputReport describeInput(const QString& toolOutput);

// The silences silencedetect reported; one without an end runs to `duration`.
QList<SilentStretch> reportedSilences(const QString& analysisOutput, double duration);

// The parts between the reported silences, longer than 0.1 s, widened by the margins and kept
// within 0..duration. Ranges are not merged.
QList<KeptRange> keptRanges(const QString& analysisOutput, double duration, CutMargins margins);
inline QList<KeptRange> keptRanges(const QString& analysisOutput, double duration, double padding) {
  return keptRanges(analysisOutput, duration, CutMargins{padding, padding});
}

}  // namespace kav::engine
