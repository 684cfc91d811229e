#pragma once

#include "video_engine/silence_cuts.h"

#include <QString>

namespace kav {

// The source of a cut, as an editor's timeline refers to it.
struct TimelineSource {
  QString path;  // absolute path of the original media
  int width = 1920;
  int height = 1080;
  double durationSeconds = 0.0;
  bool hasSound = true;
};

// The kept ranges as a timeline on a 30 fps grid that plays the original media, nothing
// re-encoded. Final Cut and DaVinci Resolve read the FCPXML (version 1.9); Shotcut and Kdenlive
// (and melt) read the MLT XML.
QString fcpxmlTimeline(const TimelineSource& source, const QList<KeptRange>& ranges);
QString mltTimeline(const TimelineSource& source, const QList<KeptRange>& ranges);

// The timeline for `path`'s extension: ".mlt" gives MLT XML, anything else FCPXML.
QString timelineFor(const QString& path, const TimelineSource& source, const QList<KeptRange>& ranges);

}  // namespace kav
