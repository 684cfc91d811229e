#include "ffmpeg_arguments.h"

#include "number_format.h"

#include <algorithm>
#include <cmath>

namespace kav::engine {

namespace {

QString num(int value) { return QString::number(value); }

// Shared so that separately written segments agree in codec and pixel format. The join copies
// their streams as they are, so a different setting in one segment builder would break the joined
// file.
const QStringList h264Output = {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"),
                                QStringLiteral("yuv420p")};
// Moves the MP4 index to the front once writing ends, so playback can start before the whole file
// has loaded.
const QStringList fastStart = {QStringLiteral("-movflags"), QStringLiteral("+faststart")};

// Ends a segment's list; input options must already be in place before it. "-an" leaves segments
// silent, as their sound is laid under the joined timeline later.
QStringList segmentTail(const QString& filter, const QString& segment) {
  QStringList args{QStringLiteral("-vf"), filter, QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-an")};
  args << h264Output << fastStart << segment;
  return args;
}

QStringList layerInput(const QString& path, bool isImage, const QString& seconds) {
  if (isImage)
    return photoReaderOptions(path) + QStringList{QStringLiteral("-loop"), QStringLiteral("1"), QStringLiteral("-t"),
                                                  seconds, QStringLiteral("-i"), path};
  return {QStringLiteral("-stream_loop"), QStringLiteral("-1"), QStringLiteral("-t"), seconds, QStringLiteral("-i"), path};
}

// Whole seconds as a plain integer, a fraction with up to three decimals.
QString secondsText(double seconds) {
  QString text = QString::number(seconds, 'f', 3);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text;
}

// Input 0 is the base picture, so layer 0 reads input 1: index 0 at 540 pixels gives
// "[1:v]scale=w=540:h=-2:flags=bicubic[s0]". The -2 keeps the proportions and rounds the height to
// an even number.
QString layerScale(int index, int widthPixels) {
  return QStringLiteral("[%1:v]scale=w=%2:h=-2:flags=bicubic[s%3]").arg(index + 1).arg(widthPixels).arg(index);
}

// `window` is glued straight onto the y value, so it must be empty or start with a colon. Layer 0
// at 108,192 without a window gives "[0:v][s0]overlay=x=108:y=192[o0]".
QString layerOverlay(const QString& previous, int index, int x, int y, const QString& window) {
  return QStringLiteral("%1[s%2]overlay=x=%3:y=%4%5[o%2]").arg(previous).arg(index).arg(x).arg(y).arg(window);
}

QStringList compositeOutput(const QString& seconds, const QString& output) {
  QStringList args{QStringLiteral("-t"), seconds, QStringLiteral("-r"), QStringLiteral("30")};
  args << h264Output << fastStart << output;
  return args;
}

}  // namespace

// Both modes end at exactly width x height with square pixels, so segments from differently shaped
// sources can be joined. A 1000x1000 picture in 1080x1920 is filled by scaling to 1920x1920 and
// cropping 420 pixels from each side, or fitted at 1080x1080 with 420 black rows above and below.
QString scaleFilter(ResizeMode mode, int width, int height) {
  const QString w = num(width), h = num(height);
  if (mode == ResizeMode::fill)
    return QStringLiteral("scale=w=%1:h=%2:force_original_aspect_ratio=increase,crop=%1:%2,setsar=1").arg(w, h);
  return QStringLiteral("scale=w=%1:h=%2:force_original_aspect_ratio=decrease,pad=%1:%2:(ow-iw)/2:(oh-ih)/2:color=black,setsar=1")
      .arg(w, h);
}

QString photoFilter(const QString& photo, const QString& filter) {
  static const QStringList withAlpha{QStringLiteral("png"), QStringLiteral("apng"), QStringLiteral("webp"), QStringLiteral("gif"),
                                     QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("bmp")};
  const QString extension = photo.section(QLatin1Char('.'), -1).toLower();
  // Colour times alpha is the picture over black; yuv420p then drops an alpha with nothing left
  // to hide. Other pictures skip it: converting them to a format with alpha would cost precision.
  if (!photo.contains(QLatin1Char('.')) || !withAlpha.contains(extension)) return filter;
  return QStringLiteral("premultiply=inplace=1,") + filter;
}

QStringList photoReaderOptions(const QString& photo) {
  QStringList options{QStringLiteral("-f"), QStringLiteral("image2"), QStringLiteral("-pattern_type"), QStringLiteral("none")};
  // The image reader does not know .gif by name; it shows the first picture.
  if (photo.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive)) options << QStringLiteral("-c:v") << QStringLiteral("gif");
  return options;
}

namespace {

// The frame rate set on the reader also spaces the clones that tpad adds later; without it the
// reader's default of 25 would apply and the clone count would no longer match the seconds.
QStringList photoSegmentInput(const QString& photo) {
  return photoReaderOptions(photo) + QStringList{QStringLiteral("-framerate"), QStringLiteral("30"), QStringLiteral("-i"), photo};
}

QStringList photoSegmentOutput(const QString& photo, const QString& filter, int seconds, const QString& segment) {
  // 30 frames a second for `seconds` seconds: the one decoded frame plus clones.
  return segmentTail(photoFilter(photo, filter) + QStringLiteral(",tpad=stop_mode=clone:stop=") + num(seconds * 30 - 1),
                     segment);
}

}  // namespace

QStringList photoSegmentArguments(const QString& photo, int seconds, const QString& filter, const QString& segment) {
  return QStringList{QStringLiteral("-y")} + photoSegmentInput(photo) + photoSegmentOutput(photo, filter, seconds, segment);
}

QStringList photoBatchArguments(const QList<PhotoSegment>& photos, const QString& filter) {
  if (photos.size() == 1) return photoSegmentArguments(photos[0].photo, photos[0].seconds, filter, photos[0].segment);
  QStringList args{QStringLiteral("-y")};
  for (const PhotoSegment& photo : photos) args << photoSegmentInput(photo.photo);
  for (int k = 0; k < photos.size(); ++k) {
    // Each output takes its own input's picture and metadata, as it would in a run of its own
    // (by default every output would take the first input's metadata).
    args << QStringLiteral("-map") << QStringLiteral("%1:v:0").arg(k) << QStringLiteral("-map_metadata") << num(k)
         << photoSegmentOutput(photos[k].photo, filter, photos[k].seconds, photos[k].segment);
  }
  return args;
}

QStringList loopedPhotoSegmentArguments(const QString& photo, int seconds, const QString& filter,
                                        const QString& segment) {
  QStringList args{QStringLiteral("-y")};
  args << photoReaderOptions(photo) << QStringLiteral("-loop") << QStringLiteral("1") << QStringLiteral("-t")
       << num(seconds) << QStringLiteral("-i") << photo;
  return args + segmentTail(photoFilter(photo, filter), segment);
}

// The clip loops without end and the "-t" after "-i" cuts the output, so a clip shorter than its
// slot repeats: 4 seconds of clip in a 10 second slot play two and a half times.
QStringList clipSegmentArguments(const QString& clip, int seconds, const QString& filter, const QString& segment) {
  QStringList args{QStringLiteral("-y"), QStringLiteral("-stream_loop"), QStringLiteral("-1"), QStringLiteral("-i"), clip,
                   QStringLiteral("-t"), num(seconds)};
  return args + segmentTail(filter, segment);
}

QString escapeJoinPath(const QString& path) {
  // The join list reader takes everything inside single quotes literally, backslashes too; only
  // a quote has to leave the quotes to be written.
  QString escaped = path;
  // For example, it's.mp4 becomes it'\''s.mp4, which reads back as the original name once
  // joinListText has put quotes around it.
  escaped.replace(QLatin1String("'"), QLatin1String("'\\''"));
  return escaped;
}

QString joinListText(const QStringList& segmentPaths) {
  QStringList lines;
  for (const QString& path : segmentPaths) lines << QStringLiteral("file '") + escapeJoinPath(path) + QLatin1Char('\'');
  return lines.join(QLatin1Char('\n'));
}

// "-safe 0" makes the list reader accept absolute paths, which it refuses by default. "-c copy"
// joins without encoding, so the segments must share their stream settings.
QStringList joinArguments(const QString& listPath, const QString& target) {
  return {QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("concat"), QStringLiteral("-safe"), QStringLiteral("0"),
          QStringLiteral("-i"), listPath, QStringLiteral("-c"), QStringLiteral("copy"), target};
}

// The audio loops without end, so "-t" and "-shortest" are what finish the run, whichever limit
// comes first. The explicit maps keep any sound in the timeline or cover picture in the audio file
// out of the result.
QStringList mergeAudioArguments(const QString& timeline, const QString& audio, int totalSeconds,
                                const QString& output) {
  QStringList args{QStringLiteral("-y"), QStringLiteral("-i"), timeline, QStringLiteral("-stream_loop"), QStringLiteral("-1"),
                   QStringLiteral("-i"), audio, QStringLiteral("-t"), num(totalSeconds), QStringLiteral("-map"),
                   QStringLiteral("0:v:0"), QStringLiteral("-map"), QStringLiteral("1:a:0"), QStringLiteral("-c:v"),
                   QStringLiteral("copy"), QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest")};
  return args << fastStart << output;
}

QStringList timelineSoundArguments(const QString& timeline, const QList<TimelineSound>& sounds,
                                   const QString& soundtrack, bool monoSoundtrack, int totalSeconds,
                                   const QString& output) {
  // Every part in one sample format and layout, so the parts join and mix without surprises.
  const QString common = QStringLiteral("aresample=48000,aformat=sample_fmts=fltp:channel_layouts=stereo");
  const QString upmix = QStringLiteral("pan=stereo|c0=c0|c1=c0,");
  QStringList args{QStringLiteral("-y"), QStringLiteral("-i"), timeline};
  QStringList filters;
  QString parts;
  int input = 1;
  for (int i = 0; i < sounds.size(); ++i) {
    const TimelineSound& sound = sounds.at(i);
    const QString seconds = num(sound.seconds);
    const QString label = QStringLiteral("[c%1]").arg(i);
    if (sound.clip) {
      // A clip shorter than its item repeats as its picture does. Reading the file again for
      // each pass would start every pass with the encoder's priming and end it with its padding,
      // so the sound would fall behind a little more with each pass: the sound of one pass is
      // decoded once, cut or padded to the picture's length and repeated.
      const bool repeats = sound.clipSeconds > 0 && sound.clipSeconds < sound.seconds;
      QString repeat;
      if (repeats) {
        const QString pass = secondsText(sound.clipSeconds);
        args << QStringLiteral("-t") << pass << QStringLiteral("-i") << *sound.clip;
        repeat = QStringLiteral("apad=whole_dur=%1,aloop=loop=-1:size=%2,")
                     .arg(pass)
                     .arg(qint64(std::llround(sound.clipSeconds * 48000)));
      } else {
        // Padded when the sound is shorter; a length not known loops the file.
        args << QStringLiteral("-stream_loop") << QStringLiteral("-1") << QStringLiteral("-t") << seconds
             << QStringLiteral("-i") << *sound.clip;
      }
      filters << QStringLiteral("[%1:a:0]%2volume=%3,%4,%5apad,atrim=duration=%6,asetpts=PTS-STARTPTS%7")
                     .arg(input++)
                     .arg(sound.mono ? upmix : QString(), shortestDecimal(sound.volume), common, repeat, seconds, label);
    } else {
      filters << QStringLiteral("anullsrc=r=48000:cl=stereo,%1,atrim=duration=%2%3").arg(common, seconds, label);
    }
    parts += label;
  }
  filters << parts + QStringLiteral("concat=n=%1:v=0:a=1[clips]").arg(sounds.size());
  QString out = QStringLiteral("[clips]");
  if (!soundtrack.isEmpty()) {
    args << QStringLiteral("-stream_loop") << QStringLiteral("-1") << QStringLiteral("-t") << num(totalSeconds)
         << QStringLiteral("-i") << soundtrack;
    // The soundtrack keeps its level and the clips sit at theirs: summed, not averaged, and a
    // limiter (without its automatic gain) keeps the sum from clipping.
    filters << QStringLiteral("[%1:a:0]%2%3[bed]").arg(input).arg(monoSoundtrack ? upmix : QString(), common)
            << QStringLiteral("[bed][clips]amix=inputs=2:duration=first:dropout_transition=0:normalize=0,"
                              "alimiter=limit=0.98:level=disabled[aout]");
    out = QStringLiteral("[aout]");
  }
  args << QStringLiteral("-filter_complex") << filters.join(QLatin1Char(';')) << QStringLiteral("-map")
       << QStringLiteral("0:v:0") << QStringLiteral("-map") << out << QStringLiteral("-c:v") << QStringLiteral("copy")
       << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-t") << num(totalSeconds);
  return args << fastStart << output;
}

QStringList streamReportArguments(const QString& input) {
  return {QStringLiteral("-hide_banner"), QStringLiteral("-i"), input};
}

// Dividing by 1000.0 keeps the fraction: 350 ms becomes d=0.35. The null output writes no file;
// the silences found are reported on the error output.
QStringList silenceAnalysisArguments(const QString& video, double noiseDb, int minSilenceMs) {
  // "-vn": the analysis needs only the sound; decoding the picture too costs many times more.
  const QString filter = QStringLiteral("silencedetect=noise=") + shortestDecimal(noiseDb) + QStringLiteral("dB:d=") +
                         fixedDecimal(minSilenceMs / 1000.0, 2);
  return {QStringLiteral("-i"), video, QStringLiteral("-vn"), QStringLiteral("-af"), filter, QStringLiteral("-f"),
          QStringLiteral("null"), QStringLiteral("-")};
}

// Decodes the whole input to the null output, so the time ffmpeg reports reflects what was really
// decoded.
QStringList soundDurationArguments(const QString& audio) {
  return {QStringLiteral("-i"), audio, QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")};
}

QStringList newSoundArguments(const QString& video, const QString& audio, double soundSeconds,
                              const QString& output) {
  QStringList args{QStringLiteral("-y"), QStringLiteral("-stream_loop"), QStringLiteral("-1"), QStringLiteral("-i"), video,
                   QStringLiteral("-i"), audio};
  // The video loops without end, so the run needs a limit: the sound's length when it is known,
  // otherwise "-shortest" below. The two conditions are exact opposites, so one of them is always
  // present.
  if (soundSeconds > 0) args << QStringLiteral("-t") << fixedDecimal(soundSeconds, 3);
  args << QStringLiteral("-map") << QStringLiteral("0:v:0") << QStringLiteral("-map") << QStringLiteral("1:a:0") << h264Output
       << QStringLiteral("-c:a") << QStringLiteral("aac");
  if (!(soundSeconds > 0)) args << QStringLiteral("-shortest");
  return args << fastStart << output;
}

int layerWidth(double scale, int width, bool evenWidth) {
  // A scale of 0.25 on width 1082 gives 270.5, rounded to 271 and then 272 when an even width is
  // asked for.
  int pixels = roundHalfAway(scale * width);
  if (evenWidth && pixels % 2 != 0) pixels += 1;
  // The inner max keeps the upper bound from falling below 2, since std::clamp is undefined when
  // its bounds are reversed.
  return std::clamp(pixels, 2, std::max(2, 4 * width));
}

QStringList reelArguments(const QString& audioPath, int durationSeconds, const QString& effect,
                          const QString& transition, const QList<ReelLayerSpec>& layers, int width, int height,
                          const QString& output) {
  const int seconds = std::max(1, durationSeconds);
  QStringList args{QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-t"), num(seconds),
                   QStringLiteral("-i"), QStringLiteral("color=c=black:s=%1x%2:r=30").arg(width).arg(height)};
  for (const ReelLayerSpec& layer : layers) args << layerInput(layer.path, layer.isImage, num(seconds));
  const bool hasSound = !audioPath.isEmpty();
  if (hasSound)
    args << QStringLiteral("-stream_loop") << QStringLiteral("-1") << QStringLiteral("-t") << num(seconds)
         << QStringLiteral("-i") << audioPath;

  QStringList filters;
  for (int i = 0; i < layers.size(); ++i) filters << layerScale(i, layerWidth(layers[i].scale, width, false));
  QString previous = QStringLiteral("[0:v]");
  for (int i = 0; i < layers.size(); ++i) {
    filters << layerOverlay(previous, i, roundHalfAway(layers[i].x * width), roundHalfAway(layers[i].y * height), {});
    previous = QStringLiteral("[o%1]").arg(i);
  }
  if (effect == QLatin1String("glow")) {
    // Screen blending in YUV would also screen the colour planes, whose neutral is half way:
    // every pixel would turn purple. In RGB black stays black.
    filters << previous + QStringLiteral("format=gbrp,split[gA][gB]") << QStringLiteral("[gB]gblur=sigma=16[gBb]")
            << QStringLiteral("[gA][gBb]blend=all_mode=screen[gl]");
    previous = QStringLiteral("[gl]");
  }
  if (transition == QLatin1String("fade")) {
    // From the length as asked: a reel asked for 0 seconds fades out from its start.
    const double fadeOutStart = std::max(0.0, durationSeconds - 0.6);
    filters << previous + QStringLiteral("fade=t=in:st=0:d=0.5,fade=t=out:st=") + fixedDecimal(fadeOutStart, 2) +
                   QStringLiteral(":d=0.5[fx]");
    previous = QStringLiteral("[fx]");
  }
  filters << previous + QStringLiteral("format=yuv420p[vout]");

  args << QStringLiteral("-filter_complex") << filters.join(QLatin1Char(';')) << QStringLiteral("-map") << QStringLiteral("[vout]");
  if (hasSound)
    args << QStringLiteral("-map") << num(layers.size() + 1) + QStringLiteral(":a:0?") << QStringLiteral("-c:a") << QStringLiteral("aac");
  return args + compositeOutput(num(seconds), output);
}

QStringList watermarkArguments(const QString& videoPath, double seconds, const QList<WatermarkLayerSpec>& layers,
                               int width, int height, const QString& output) {
  const QString length = secondsText(seconds);
  QStringList args{QStringLiteral("-y"), QStringLiteral("-i"), videoPath};
  for (const WatermarkLayerSpec& layer : layers) args << layerInput(layer.path, layer.isImage, length);

  QStringList filters;
  for (int i = 0; i < layers.size(); ++i) filters << layerScale(i, layerWidth(layers[i].scale, width, true));
  QString previous = QStringLiteral("[0:v]");
  for (int i = 0; i < layers.size(); ++i) {
    const WatermarkLayerSpec& layer = layers[i];
    const double start = std::clamp(layer.start, 0.0, seconds);
    const double end = std::clamp(layer.end, start, seconds);
    const QString window = QStringLiteral(":enable='between(t,%1,%2)'").arg(fixedDecimal(start, 2), fixedDecimal(end, 2));
    filters << layerOverlay(previous, i, roundHalfAway(layer.x * width), roundHalfAway(layer.y * height), window);
    previous = QStringLiteral("[o%1]").arg(i);
  }
  // The base keeps its own size, but the encoder takes only even sides: an odd one loses its
  // last row or column.
  filters << previous + QStringLiteral("crop=trunc(iw/2)*2:trunc(ih/2)*2,format=yuv420p[vout]");

  args << QStringLiteral("-filter_complex") << filters.join(QLatin1Char(';')) << QStringLiteral("-map") << QStringLiteral("[vout]")
       << QStringLiteral("-map") << QStringLiteral("0:a:0?") << QStringLiteral("-c:a") << QStringLiteral("aac");
  return args + compositeOutput(length, output);
}

double watermarkSeconds(int durationSeconds, double baseSeconds) {
  const int asked = std::max(1, durationSeconds);
  // Asked for the base's whole seconds or more: its exact length, neither cut nor frozen.
  if (baseSeconds > 0 && asked >= roundHalfAway(baseSeconds)) return baseSeconds;
  return asked;
}

}  // namespace kav::engine
