/*
 * Turns the ranges of a recording worth keeping into one ffmpeg command that cuts, joins, speeds
 * up and scales them in a single pass. frameSpans puts the ranges on the frame grid, a CutPlan
 * carries the spans, and cutArguments wraps the filter graph that cutGraph writes from it. Every
 * cut time is worked out from whole frame numbers, which keeps picture and sound equally long.
 */
#include "silence_cut_arguments.h"

#include "number_format.h"

#include <cmath>

namespace kav::engine {

namespace {

QString seconds(double value) { return shortestDecimal(value); }

QString frameTime(qint64 frame) { return seconds(double(frame) / cutFrameRate); }

// Between two frames: picks whole frames whatever rounding the timestamps carry.
QString halfFrameBefore(qint64 frame) { return seconds((double(frame) - 0.5) / cutFrameRate); }

}  // namespace

// Both ends go to the nearest frame: 1.02..2.49 s becomes frames 31..75. A next range from 2.51 s
// also starts at 75, so it extends that span. Only the last span is compared, so the ranges have
// to arrive in order of start.
QList<FrameSpan> frameSpans(const QList<KeptRange>& ranges) {
  QList<FrameSpan> spans;
  for (const KeptRange& range : mergedRanges(ranges)) {
    const FrameSpan span{std::llround(range.start * cutFrameRate), std::llround(range.end * cutFrameRate)};
    // A range shorter than a frame can round to nothing (1.00..1.01 s is 30..30) and would leave a
    // piece without frames.
    if (span.end <= span.first) continue;
    if (!spans.isEmpty() && span.first <= spans.last().end) spans.last().end = std::max(spans.last().end, span.end);
    else spans << span;
  }
  return spans;
}

// Adds whole frames and divides once, so no rounding builds up over many spans.
double spanSeconds(const QList<FrameSpan>& spans) {
  qint64 frames = 0;
  for (const FrameSpan& span : spans) frames += span.end - span.first;
  return double(frames) / cutFrameRate;
}

QString tempoChain(double speed) {
  // Written as a negation so that NaN gives an empty chain too.
  if (!(speed > 1.0)) return {};
  // As many 2.0 steps as needed, the rest in front: 2, 3 and 4 give the chains users know.
  int doublings = 0;
  double rest = speed;
  // Speed 5 is halved to 2.5 and 1.25, giving 1.25 and two steps of 2.0. The tolerance keeps a
  // rest a hair above 2 from being halved once more.
  while (rest > 2.0 + 1e-9) {
    rest /= 2.0;
    ++doublings;
  }
  QStringList steps{QStringLiteral("atempo=") + shortestDecimal(rest)};
  for (int i = 0; i < doublings; ++i) steps << QStringLiteral("atempo=2.0");
  return steps.join(QLatin1Char(','));
}

QString cutGraph(const CutPlan& plan) {
  const bool sound = !plan.dropSound;
  QStringList graph;
  QString video = QStringLiteral("[0:v]");
  QString audio = QStringLiteral("[0:a]");
  if (!plan.wholeInput) {
    const qsizetype n = plan.spans.size();
    // fps comes before the split because spans count frames of the 30 fps grid, not of the input.
    // The split is needed since a graph label can be read only once.
    QString videoSplit = QStringLiteral("[0:v]fps=%1,split=%2").arg(cutFrameRate).arg(n);
    QString audioSplit = QStringLiteral("[0:a]asplit=%1").arg(n);
    for (qsizetype i = 0; i < n; ++i) {
      videoSplit += QStringLiteral("[vs%1]").arg(i);
      audioSplit += QStringLiteral("[as%1]").arg(i);
    }
    graph << videoSplit;
    // ffmpeg rejects a graph with unconnected outputs, so the sound is split only when it is used.
    if (sound) graph << audioSplit;
    QString joined;
    for (qsizetype i = 0; i < n; ++i) {
      const FrameSpan& span = plan.spans[i];
      // Span 30..75 is trimmed from 29.5/30 to 74.5/30 s, which picks frames 30 to 74. The
      // timestamps then restart at 0, as concat expects of each piece.
      graph << QStringLiteral("[vs%1]trim=start=%2:end=%3,setpts=PTS-STARTPTS[v%1]")
                   .arg(i)
                   .arg(halfFrameBefore(span.first), halfFrameBefore(span.end));
      joined += QStringLiteral("[v%1]").arg(i);
      if (sound) {
        // Sound has no frames to hit, so it is cut at the exact times: 1 to 2.5 s for span 30..75,
        // as long as its 45 frames.
        graph << QStringLiteral("[as%1]atrim=start=%2:end=%3,asetpts=PTS-STARTPTS[a%1]")
                     .arg(i)
                     .arg(frameTime(span.first), frameTime(span.end));
        joined += QStringLiteral("[a%1]").arg(i);
      }
    }
    // concat reads its inputs piece by piece, [v0][a0][v1][a1], the order in which the loop joined
    // them.
    graph << joined + QStringLiteral("concat=n=%1:v=1:a=%2[vc]%3").arg(n).arg(sound ? 1 : 0).arg(sound ? QStringLiteral("[ac]") : QString());
    video = QStringLiteral("[vc]");
    audio = QStringLiteral("[ac]");
  }
  // fps after setpts: without it the first frames of a sped-up video keep their old pace.
  const QString pace = plan.speed > 1.0 ? QStringLiteral("setpts=PTS/") + shortestDecimal(plan.speed) + QLatin1Char(',')
                                        : QString();
  graph << video + pace + QStringLiteral("fps=%1,").arg(cutFrameRate) + plan.fitFilter + QStringLiteral("[v]");
  if (sound) {
    const QString tempo = tempoChain(plan.speed);
    // atempo lets a little sound run past the end; the picture's length is the result's.
    const QString ending = QStringLiteral("atrim=end=") + seconds(spanSeconds(plan.spans) / std::max(1.0, plan.speed));
    // The trim follows the tempo change because its end is in output time: 90 frames at speed 2
    // end at 1.5 s. The spans are therefore needed even when wholeInput is set.
    graph << audio + (tempo.isEmpty() ? ending : tempo + QLatin1Char(',') + ending) + QStringLiteral("[a]");
  }
  return graph.join(QLatin1Char(';'));
}

// The mapped labels [v] and [a] must stay the ones cutGraph ends with; [a] exists only when sound
// is kept.
QStringList cutArguments(const CutPlan& plan) {
  QStringList args{QStringLiteral("-y"), QStringLiteral("-i"), plan.video, QStringLiteral("-filter_complex"), cutGraph(plan),
                   QStringLiteral("-map"), QStringLiteral("[v]")};
  if (plan.dropSound) args << QStringLiteral("-an");
  else args << QStringLiteral("-map") << QStringLiteral("[a]") << QStringLiteral("-c:a") << QStringLiteral("aac");
  args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p")
       << QStringLiteral("-movflags") << QStringLiteral("+faststart") << plan.output;
  return args;
}

}  // namespace kav::engine
