#pragma once

#include "video_engine/export_types.h"

#include <QString>
#include <QStringList>
#include <optional>

// Pure builders of every ffmpeg argument list the desktop engine runs. Nothing here touches
// a file or a process, so the lists can be checked as tables.
namespace kav::engine {

// The scale filter that fits or fills a picture into W x H.
QString scaleFilter(ResizeMode mode, int width, int height);

// Input options that make ffmpeg read `photo` as exactly that one file: its image reader would
// otherwise take "%d"-style sequences in the name as a numbered-file pattern, and GIF's own
// reader takes neither "-loop" nor "-framerate".
QStringList photoReaderOptions(const QString& photo);

// The filter of a photo's segment: one that may be transparent is laid over black first.
QString photoFilter(const QString& photo, const QString& filter);

// Photo segment reading the photo once and cloning the scaled frame; gives the same frames as
// the per-frame form below in a fraction of the time.
QStringList photoSegmentArguments(const QString& photo, int seconds, const QString& filter, const QString& segment);
// Several photo segments written by one run: the same encoder settings per output, so each file
// has the bytes its own run would write, for one tool start instead of one per photo. One photo
// gives exactly its own run.
struct PhotoSegment {
  QString photo;
  int seconds = 1;
  QString segment;
};
QStringList photoBatchArguments(const QList<PhotoSegment>& photos, const QString& filter);
// Photo segment that decodes and scales the photo again for every frame.
QStringList loopedPhotoSegmentArguments(const QString& photo, int seconds, const QString& filter,
                                        const QString& segment);
QStringList clipSegmentArguments(const QString& clip, int seconds, const QString& filter, const QString& segment);

// One join-list line's path: each ' closed, escaped and reopened; nothing else changes.
QString escapeJoinPath(const QString& path);
// "file '…'" per segment, separated by line feeds, none after the last line.
QString joinListText(const QStringList& segmentPaths);
QStringList joinArguments(const QString& listPath, const QString& target);
QStringList mergeAudioArguments(const QString& timeline, const QString& audio, int totalSeconds,
                                const QString& output);

// One item's part of the timeline's sound: a clip's own sound at its volume, or silence.
struct TimelineSound {
  int seconds = 1;
  // The clip whose first sound track plays; absent for a photo, a soundless or a muted clip.
  std::optional<QString> clip;
  double volume = 1.0;
  // A mono sound goes to both sides at its own level rather than 3 dB down.
  bool mono = false;
  // The length of the clip's picture, the period at which it repeats when it is shorter than its
  // item; 0 when not known.
  double clipSeconds = 0.0;
  friend bool operator==(const TimelineSound&, const TimelineSound&) = default;
};
// The run that lays the items' own sound (and the soundtrack, when given, mixed over it) under
// the joined timeline: the picture is copied, each part of the sound lasts exactly its item's
// seconds, so sound and picture stay in step.
QStringList timelineSoundArguments(const QString& timeline, const QList<TimelineSound>& sounds,
                                   const QString& soundtrack, bool monoSoundtrack, int totalSeconds,
                                   const QString& output);
// Lists an input's streams on the error output (the tool then ends, having no output).
QStringList streamReportArguments(const QString& input);

QStringList silenceAnalysisArguments(const QString& video, double noiseDb, int minSilenceMs);
QStringList soundDurationArguments(const QString& audio);
QStringList newSoundArguments(const QString& video, const QString& audio, double soundSeconds,
                              const QString& output);

// Layer width in pixels: scale x W rounded, made even when asked, kept within 2..4W.
int layerWidth(double scale, int width, bool evenWidth);
QStringList reelArguments(const QString& audioPath, int durationSeconds, const QString& effect,
                          const QString& transition, const QList<ReelLayerSpec>& layers, int width, int height,
                          const QString& output);
// The output lasts `seconds` (see watermarkSeconds); an odd-sized base loses its last row or
// column, which the encoder cannot take.
QStringList watermarkArguments(const QString& videoPath, double seconds, const QList<WatermarkLayerSpec>& layers,
                               int width, int height, const QString& output);
// How long a watermark output lasts: the length asked (at least 1), or the base's exact length
// when that much or more was asked (a length asked in whole seconds would cut or freeze it).
double watermarkSeconds(int durationSeconds, double baseSeconds);

}  // namespace kav::engine
