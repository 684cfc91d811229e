/*
 * Turns an EditorState, or a single path, duration or volume, into the finished texts, rows and
 * small numbers the screens show. The functions keep no state of their own between calls, so the
 * order of calls does not matter. Rows and chips are built as InfoRow and DurationChoice values,
 * and toVariant turns one into a map with named entries. Totals, output size and the byte estimate
 * are asked of the state, and original file names of original_names, so nothing here works them
 * out a second time.
 */
#include "editor_view_text.h"
#include "shared/media/original_names.h"

#include <QHashFunctions>
#include <cmath>
#include <random>

namespace kav::editor_view_text {
namespace {

// Starts with a space because it is appended directly to the formatted total.
const QString kTrimHint = QStringLiteral(" total. Tap a clip\u2019s time to trim it, drag to reorder.");
const QString kDot = QStringLiteral(" \u00B7 ");
const QString kWideDot = QStringLiteral("  \u00B7  ");

// Only exactly 1 is singular, so 0 gives "0 items". It just adds "s", so the noun must have a
// regular plural.
QString plural(int count, const QString& noun) {
  return QString::number(count) + QLatin1Char(' ') + noun + (count == 1 ? QString() : QStringLiteral("s"));
}

QString fitLabel(const EditorState& state) {
  return state.resizeMode == ResizeMode::fill ? QStringLiteral("Fill") : QStringLiteral("Fit");
}

// Pads to at least two digits and never cuts: 5 gives "05", 123 stays "123".
QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// Rounds because the product can fall just under a whole number: 0.29 * 100 is slightly below 29,
// and a bare cast would give 28.
int percent(double volume) { return static_cast<int>(std::round(volume * 100)); }

}  // namespace

// The keys are looked up by string at run time, so a renamed key is not caught by the compiler.
QVariantMap InfoRow::toVariant() const {
  return {{QStringLiteral("icon"), icon}, {QStringLiteral("name"), name}, {QStringLiteral("value"), value}};
}

QVariantMap DurationChoice::toVariant() const {
  return {{QStringLiteral("label"), label}, {QStringLiteral("seconds"), seconds}, {QStringLiteral("selected"), selected}};
}

// The first matching case wins, so the mixed timeline is tested before the slideshow and the
// single video.
QString summaryLine(const EditorState& state) {
  const int count = static_cast<int>(state.media.size());
  const QString total = formatDuration(state.totalDurationSeconds());
  if (state.exportsMixedTimeline()) return QString::number(count) + QStringLiteral(" assets \u00B7 ") + total + kTrimHint;
  // A slideshow of one image fails the count test and can reach the last line, which then reads
  // "Selected 1 item".
  if (state.exportsImageSlideshow() && count >= 2)
    return QString::number(count) + QStringLiteral(" images \u00B7 ") + total + kTrimHint;
  if (state.exportsVideoSource())
    return QStringLiteral("Selected video exports as a ") + total +
           QStringLiteral(" MP4. Tap the clip time to change its length.");
  return QStringLiteral("Selected ") + plural(count, QStringLiteral("item")) + kDot + total + QStringLiteral(" total.");
}

QString outputLine(const EditorState& state) {
  const QSize size = state.outputResolution();
  return QString::number(size.width()) + QStringLiteral(" \u00D7 ") + QString::number(size.height()) +
         QStringLiteral("  \u00B7  \u2248 ") + formatFileSize(state.estimatedExportBytes()) + kWideDot +
         exportQualityCaption(state.exportQuality);
}

// The total is printed as plain seconds, so a minute and a half shows as "90s".
QString previewSubtitle(const EditorState& state) {
  return state.preset.aspectLabel + kDot + QString::number(state.totalDurationSeconds()) + QStringLiteral("s") + kDot +
         fitLabel(state);
}

QString presetSubtitle(const EditorState& state) { return state.preset.label + kDot + state.preset.aspectLabel; }

// The path is tested first, so the narration flag has no effect without audio. With narration the
// file name is not shown.
QString audioStepTitle(const EditorState& state) {
  if (!state.audioPath) return QStringLiteral("Add Soundtrack");
  if (state.audioIsNarration) return QStringLiteral("Voice narration");
  return audioFileStem(*state.audioPath);
}

QString audioStepSubtitle(const EditorState& state) {
  return state.audioPath ? QStringLiteral("Tap to change") : QStringLiteral("Soundtrack or voice narration");
}

// Cuts at the last dot of the name, not of the path: "my.song.mp3" gives "my.song", and a name
// without a dot is returned whole.
QString audioFileStem(const QString& path) {
  const QString name = original_names::forPath(path);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? name : name.left(dot);
}

// Without a known length the path stands alone; without audio as well, the line is empty.
QString attachedAudioLine(const EditorState& state) {
  const QString path = state.audioPath.value_or(QString());
  if (!state.audioDurationSeconds) return path;
  return formatDuration(*state.audioDurationSeconds) + kDot + path;
}

QString privacyLine(bool signedIn, bool desktop) {
  if (desktop)
    return signedIn ? QStringLiteral("Ready to convert. Media files stay on your computer.")
                    : QStringLiteral("No account needed. Media files stay on this computer.");
  return signedIn ? QStringLiteral("Ready to convert. Media files stay on your phone.")
                  : QStringLiteral("No account needed. Media files stay on this phone.");
}

QString exportPanelTitle(const EditorState& state) {
  return state.media.isEmpty() ? QStringLiteral("Set up export") : QStringLiteral("Ready to export");
}

QString exportPanelSubtitle(const EditorState& state) {
  return state.media.isEmpty() ? QStringLiteral("Choose media to unlock conversion.")
                               : QStringLiteral("Review the desktop preview before converting.");
}

// The same six rows come back in this order even for an empty project; only the texts and the
// account icon vary.
QList<InfoRow> statRows(const EditorState& state, bool signedIn) {
  const int count = static_cast<int>(state.media.size());
  const QSize size = state.outputResolution();
  return {
      {QStringLiteral("perm_media"), QStringLiteral("Assets"),
       count == 0 ? QStringLiteral("None selected") : plural(count, QStringLiteral("item"))},
      {QStringLiteral("aspect_ratio"), QStringLiteral("Preset"), presetSubtitle(state)},
      {QStringLiteral("high_quality"), QStringLiteral("Quality"),
       exportQualityLabel(state.exportQuality) + kDot + QString::number(size.width()) + QStringLiteral("\u00D7") +
           QString::number(size.height())},
      {QStringLiteral("storage"), QStringLiteral("Est. size"),
       QStringLiteral("\u2248 ") + formatFileSize(state.estimatedExportBytes())},
      {QStringLiteral("timer"), QStringLiteral("Duration"), formatDuration(state.totalDurationSeconds())},
      {signedIn ? QStringLiteral("verified_user") : QStringLiteral("person"), QStringLiteral("Account"),
       signedIn ? QStringLiteral("Signed in") : QStringLiteral("Guest")},
  };
}

// An empty timeline counts as a single item here. The limit mirrors the one in durationNote, so
// the wording "Total duration" and the note appear together from two items on.
QString durationTitle(const EditorState& state) {
  return state.media.size() <= 1 ? QStringLiteral("Duration") : QStringLiteral("Total duration");
}

QString durationNote(const EditorState& state) {
  return state.media.size() >= 2 ? QStringLiteral("Splits evenly across all clips. Tap a clip above to set its own time.")
                                 : QString();
}

// Each chip is compared with the total on its own. A total of 45 matches none of the fixed chips,
// and with a 30 second soundtrack and a total of 30 both "30s" and the audio chip are selected.
QList<DurationChoice> totalDurationChoices(const EditorState& state) {
  const int total = state.totalDurationSeconds();
  QList<DurationChoice> choices;
  const std::pair<const char*, int> fixed[] = {{"10s", 10},     {"30s", 30},      {"1 min", 60},
                                               {"5 min", 300}, {"10 min", 600}, {"30 min", 1800}};
  for (const auto& [label, seconds] : fixed)
    choices.append({QString::fromLatin1(label), seconds, total == seconds});
  if (state.audioDurationSeconds) {
    const int audio = *state.audioDurationSeconds;
    choices.append({QStringLiteral("Use audio ") + formatDuration(audio), audio, total == audio});
  }
  return choices;
}

// A current value outside the list, such as 7, leaves all chips unselected.
QList<DurationChoice> clipDurationChoices(int currentSeconds) {
  QList<DurationChoice> choices;
  for (int seconds : {1, 3, 5, 10, 30, 60, 300, 600, 1800})
    choices.append({formatDuration(seconds), seconds, currentSeconds == seconds});
  return choices;
}

// The current value alone decides, whichever way the user moves: 59 gives 1 and 60 gives 10.
// Nothing is clamped, so keeping the result in range is up to the caller.
int durationStep(int seconds) {
  if (seconds < 60) return 1;
  if (seconds < 600) return 10;
  return 60;
}

// The guard also keeps a zero height out of the division. The cast is needed because 1080 / 1920
// in whole numbers would be 0.
double previewAspectRatio(const VideoPreset& preset) {
  if (preset.width < 1 || preset.height < 1) return 0.5625;
  return static_cast<double>(preset.width) / preset.height;
}

// Negative input counts as 0. Minutes do not roll over into hours: 3661 gives "61:01".
QString playbackClock(int seconds) {
  const int s = std::max(0, seconds);
  return QString::number(s / 60) + QLatin1Char(':') + twoDigits(s % 60);
}

QString uploadTileTime(int seconds) {
  if (seconds < 60) return QString::number(seconds) + QStringLiteral("s");
  return playbackClock(seconds);
}

// Unlike statRows, the duration is plain seconds here, and the icon of the fit row follows the
// resize mode.
QList<InfoRow> preExportRows(const EditorState& state) {
  const QSize size = state.outputResolution();
  const bool fill = state.resizeMode == ResizeMode::fill;
  return {
      {QStringLiteral("timer"), QStringLiteral("Duration"), QString::number(state.totalDurationSeconds()) + QStringLiteral("s")},
      {fill ? QStringLiteral("crop") : QStringLiteral("fit_screen"), QStringLiteral("Fit"), fitLabel(state)},
      {QStringLiteral("aspect_ratio"), QStringLiteral("Resolution"),
       state.preset.aspectLabel + kDot + QString::number(size.width()) + QStringLiteral("\u00D7") +
           QString::number(size.height())},
      {QStringLiteral("high_quality"), QStringLiteral("Quality"), exportQualityLabel(state.exportQuality)},
      {QStringLiteral("storage"), QStringLiteral("Est. size"),
       QStringLiteral("\u2248 ") + formatFileSize(state.estimatedExportBytes())},
      {QStringLiteral("movie"), QStringLiteral("File Type"), QStringLiteral("MP4")},
  };
}

// The number is printed as passed, so a caller holding a zero-based index must add 1 first.
QString clipSheetTitle(bool isVideo, int number) {
  return (isVideo ? QStringLiteral("Video ") : QStringLiteral("Photo ")) + QString::number(number) +
         QStringLiteral(" duration");
}

// Tests for silence itself, since volumePercent would otherwise turn the line into "Volume Muted".
QString volumeLine(double volume) {
  return volume <= 0 ? QStringLiteral("Muted") : QStringLiteral("Volume ") + volumePercent(volume);
}

// Only 0 and below count as muted; 0.004 is above 0 and rounds to "0%".
QString volumePercent(double volume) {
  return volume <= 0 ? QStringLiteral("Muted") : QString::number(percent(volume)) + QStringLiteral("%");
}

QString trackName(const QString& path) { return original_names::forPath(path); }

QString trackExtension(const QString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QStringLiteral("Audio") : path.mid(dot + 1).toUpper();
}

// The path seeds the generator, so the bars depend on the name and not on the sound in the file.
QList<double> waveformHeights(const QString& path, int bars, double fullHeight) {
  // An explicit seed: the default string hash changes from run to run.
  std::mt19937 generator(static_cast<std::uint32_t>(qHash(path, 0)));
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  QList<double> heights;
  heights.reserve(bars);
  // Maps 0..1 onto 0.15..0.85 of the full height, so no bar vanishes or fills the card: with 44, a
  // draw of 0.5 gives 22 and the range is 6.6 to 37.4.
  for (int i = 0; i < bars; ++i) heights.append((unit(generator) * 0.7 + 0.15) * fullHeight);
  return heights;
}

}  // namespace kav::editor_view_text
