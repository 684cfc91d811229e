/*
 * Checks the texts that the editor derives from its state: summary lines, stat rows, duration
 * choices, clocks, sheet titles and the like. States are made from `initialEditorState` through
 * copyWith, often with `photo` and `withMedia`, then passed to functions in `editor_view_text`
 * whose results are compared with the expected wording. No window is needed and the tests share no
 * changing state, so they can run in any order.
 */
#include "features/editor/screens/editor_view_text.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

namespace text = editor_view_text;

// The extension in `name` decides how the item is treated, so this also makes video clips, as with
// photo("a.mp4", 5).
MediaItem photo(const QString& name, int seconds = 10) { return MediaItem(QStringLiteral("/m/") + name, seconds); }

// Everything but the media keeps its initial value, including the Reels preset.
EditorState withMedia(QList<MediaItem> items) { return initialEditorState.copyWith({.media = std::move(items)}); }

TEST(EditorViewTextTest, SummaryLineFollowsTheFirstRuleThatApplies) {
  const QString trim = QStringLiteral(" total. Tap a clip\u2019s time to trim it, drag to reorder.");
  struct Case {
    QList<MediaItem> media;
    QString expected;
  };
  // From top to bottom: one video, one image, several images, a mix with at least one image, and
  // the general line for the rest. Totals are sums, so 30 + 45 = 75 seconds reads "1:15", while
  // totals under a minute read like "10s".
  const Case cases[] = {
      {{photo("a.mov", 10)}, QStringLiteral("Selected video exports as a 10s MP4. Tap the clip time to change its length.")},
      {{photo("a.jpg", 10)}, QStringLiteral("Selected 1 item \u00B7 10s total.")},
      {{photo("a.jpg", 4), photo("b.jpg", 3), photo("c.jpg", 3)}, QStringLiteral("3 images \u00B7 10s") + trim},
      {{photo("a.jpg", 30), photo("b.mp4", 45)}, QStringLiteral("2 assets \u00B7 1:15") + trim},
      // Two clips: no images, not a single video source.
      {{photo("a.mp4", 5), photo("b.mp4", 5)}, QStringLiteral("Selected 2 items \u00B7 10s total.")},
  };
  for (const Case& c : cases) EXPECT_EQ(text::summaryLine(withMedia(c.media)), c.expected) << c.expected.toStdString();
}

TEST(EditorViewTextTest, OutputAndPreviewLinesUseTheScaledSizeAndTheTotal) {
  const EditorState reels = initialEditorState.copyWith({.preset = presetById(QStringLiteral("reels"))});
  // With no media the project still counts as 10 seconds, which gives both the size estimate and
  // the "10s" below. This line puts two spaces on each side of its dots, the subtitle only one.
  EXPECT_EQ(text::outputLine(reels), QStringLiteral("1080 \u00D7 1920  \u00B7  \u2248 1.5 MB  \u00B7  Recommended"));
  EXPECT_EQ(text::previewSubtitle(reels), QStringLiteral("9:16 \u00B7 10s \u00B7 Fit"));

  // The clips add up to 7 + 5 = 12 seconds. At 720p the 1920x1080 preset is scaled by 720 / 1080,
  // which gives 1280x720.
  const EditorState landscape = withMedia({photo("a.jpg", 7), photo("b.jpg", 5)})
                                    .copyWith({.preset = presetById(QStringLiteral("landscape")),
                                               .resizeMode = ResizeMode::fill,
                                               .exportQuality = ExportQuality::hd720});
  EXPECT_EQ(text::previewSubtitle(landscape), QStringLiteral("16:9 \u00B7 12s \u00B7 Fill"));
  // Only the start and the end are compared, so the test does not depend on the exact estimate for
  // this quality.
  EXPECT_TRUE(text::outputLine(landscape).startsWith(QStringLiteral("1280 \u00D7 720  \u00B7  \u2248 ")));
  EXPECT_TRUE(text::outputLine(landscape).endsWith(QStringLiteral("  \u00B7  Smallest file")));
}

TEST(EditorViewTextTest, StatRowsOfANewProjectAndOfASignedInProject) {
  const auto empty = text::statRows(initialEditorState, false);
  // Stops here on a wrong count, since the rows are then read by index. Their order is part of
  // what is checked.
  ASSERT_EQ(empty.size(), 6);
  // The outer parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(empty[0], (text::InfoRow{"perm_media", "Assets", "None selected"}));
  EXPECT_EQ(empty[1].value, QStringLiteral("Reels \u00B7 9:16"));
  EXPECT_EQ(empty[2].value, QStringLiteral("1080p \u00B7 1080\u00D71920"));
  EXPECT_EQ(empty[3].value, QStringLiteral("\u2248 1.5 MB"));
  EXPECT_EQ(empty[4].value, QStringLiteral("10s"));
  EXPECT_EQ(empty[5], (text::InfoRow{"person", "Account", "Guest"}));

  const auto one = text::statRows(withMedia({photo("a.jpg")}), true);
  EXPECT_EQ(one[0].value, QStringLiteral("1 item"));
  EXPECT_EQ(one[5], (text::InfoRow{"verified_user", "Account", "Signed in"}));
  // The noun follows the count: one photo reads "1 item", two read "2 items".
  EXPECT_EQ(text::statRows(withMedia({photo("a.jpg"), photo("b.jpg")}), false)[0].value, QStringLiteral("2 items"));
}

TEST(EditorViewTextTest, SoundtrackTextsForNoAudioAPickedFileAndANarration) {
  EXPECT_EQ(text::audioStepTitle(initialEditorState), QStringLiteral("Add Soundtrack"));
  EXPECT_EQ(text::audioStepSubtitle(initialEditorState), QStringLiteral("Soundtrack or voice narration"));

  // A Windows path has to work on every platform. The title drops the folders and the last
  // extension only, so the inner dot of "my.song" survives.
  const EditorState song = initialEditorState.copyWith({.audioPath = QStringLiteral("C:\\Music\\my.song.mp3")});
  EXPECT_EQ(text::audioStepTitle(song), QStringLiteral("my.song"));
  EXPECT_EQ(text::audioStepSubtitle(song), QStringLiteral("Tap to change"));
  // A length that could not be read shows the path alone.
  EXPECT_EQ(text::attachedAudioLine(song), QStringLiteral("C:\\Music\\my.song.mp3"));
  // 65 seconds is one minute and five seconds; the seconds are padded to two digits.
  EXPECT_EQ(text::attachedAudioLine(song.copyWith({.audioDurationSeconds = 65})),
            QStringLiteral("1:05 \u00B7 C:\\Music\\my.song.mp3"));

  // The file path is still set, so the narration flag must win over the file name.
  const EditorState voice = song.copyWith({.audioIsNarration = true});
  EXPECT_EQ(text::audioStepTitle(voice), QStringLiteral("Voice narration"));
  EXPECT_EQ(text::audioFileStem(QStringLiteral("/a/b/noext")), QStringLiteral("noext"));
}

TEST(EditorViewTextTest, TotalDurationChipsOfferTheAudioLengthOnlyWhenKnown) {
  // Adds a star to the selected choice, so one list comparison covers labels, order and selection.
  auto labels = [](const QList<text::DurationChoice>& choices) {
    QStringList list;
    for (const auto& c : choices) list.append(c.label + (c.selected ? QStringLiteral("*") : QString()));
    return list;
  };
  EXPECT_EQ(labels(text::totalDurationChoices(initialEditorState)),
            (QStringList{"10s*", "30s", "1 min", "5 min", "10 min", "30 min"}));

  const EditorState unknown = initialEditorState.copyWith({.audioPath = QStringLiteral("/a/song.mp3")});
  // Audio is attached but its length is not known, so there are still only the six fixed choices.
  EXPECT_EQ(text::totalDurationChoices(unknown).size(), 6);

  // The project length equals the audio length, so the added chip is the selected one: 95 seconds
  // reads "1:35". The 10-second chip loses its mark.
  const EditorState known = unknown.copyWith({.audioDurationSeconds = 95, .durationSeconds = 95});
  const auto choices = text::totalDurationChoices(known);
  ASSERT_EQ(choices.size(), 7);
  EXPECT_EQ(choices.last(), (text::DurationChoice{"Use audio 1:35", 95, true}));
  EXPECT_FALSE(choices.first().selected);
}

TEST(EditorViewTextTest, DurationTitleAndNoteDependOnTheItemCount) {
  EXPECT_EQ(text::durationTitle(initialEditorState), QStringLiteral("Duration"));
  // One item has nothing to split, so the note is empty.
  EXPECT_TRUE(text::durationNote(withMedia({photo("a.jpg")})).isEmpty());
  const EditorState two = withMedia({photo("a.jpg"), photo("b.jpg")});
  EXPECT_EQ(text::durationTitle(two), QStringLiteral("Total duration"));
  EXPECT_EQ(text::durationNote(two), QStringLiteral("Splits evenly across all clips. Tap a clip above to set its own time."));
}

TEST(EditorViewTextTest, StepsAndClocks) {
  // The pairs sit on both sides of each limit: steps of 1 below 60 seconds, 10 from 60 to 599, and
  // 60 from 600 up.
  const std::pair<int, int> steps[] = {{1, 1}, {59, 1}, {60, 10}, {599, 10}, {600, 60}, {7200, 60}};
  for (auto [seconds, step] : steps) EXPECT_EQ(text::durationStep(seconds), step) << seconds;

  // Minutes are not turned into hours: 3725 = 62 * 60 + 5 gives "62:05".
  const std::pair<int, const char*> clocks[] = {{0, "0:00"}, {5, "0:05"}, {59, "0:59"}, {75, "1:15"}, {600, "10:00"}, {3725, "62:05"}};
  for (auto [seconds, clock] : clocks) EXPECT_EQ(text::playbackClock(seconds), QString::fromLatin1(clock)) << seconds;

  // Tiles use plain seconds below a minute and the clock form for longer times.
  EXPECT_EQ(text::uploadTileTime(45), QStringLiteral("45s"));
  EXPECT_EQ(text::uploadTileTime(75), QStringLiteral("1:15"));
  EXPECT_EQ(text::uploadTileTime(3725), QStringLiteral("62:05"));
}

TEST(EditorViewTextTest, PreviewAspectFallsBackToNineBySixteen) {
  // 0.5625 is 9 / 16, used when a preset gives no usable ratio of its own.
  EXPECT_DOUBLE_EQ(text::previewAspectRatio(presetById(QStringLiteral("original"))), 0.5625);
  EXPECT_DOUBLE_EQ(text::previewAspectRatio(presetById(QStringLiteral("landscape"))), 1920.0 / 1080.0);
  // A height of zero must take the fallback too, as it cannot be divided by.
  EXPECT_DOUBLE_EQ(text::previewAspectRatio(VideoPreset{.width = 1080, .height = 0}), 0.5625);
}

TEST(EditorViewTextTest, PreExportSummaryRows) {
  // 40 + 19 = 59 seconds. For a 4:5 preset with a short side of 1440, the long side is 1440 * 5 /
  // 4 = 1800.
  const EditorState state = withMedia({photo("a.jpg", 40), photo("b.jpg", 19)})
                                .copyWith({.preset = presetById(QStringLiteral("portrait")),
                                           .resizeMode = ResizeMode::fill,
                                           .exportQuality = ExportQuality::qhd1440});
  const auto rows = text::preExportRows(state);
  QStringList pairs;
  // Name and value are joined so that one comparison checks both, along with the order of the
  // rows.
  for (const auto& row : rows) pairs.append(row.name + QStringLiteral("=") + row.value);
  // The size comes from the state's own estimate, so this checks its place and format, not the
  // figure.
  EXPECT_EQ(pairs, (QStringList{"Duration=59s", "Fit=Fill", QStringLiteral("Resolution=4:5 \u00B7 1440\u00D71800"),
                                "Quality=2K", QStringLiteral("Est. size=\u2248 ") + formatFileSize(state.estimatedExportBytes()),
                                "File Type=MP4"}));
  EXPECT_EQ(text::playbackClock(state.totalDurationSeconds()), QStringLiteral("0:59"));
}

TEST(EditorViewTextTest, SheetAndTrackTexts) {
  // The number is shown as passed, so callers must count from one.
  EXPECT_EQ(text::clipSheetTitle(false, 2), QStringLiteral("Photo 2 duration"));
  EXPECT_EQ(text::clipSheetTitle(true, 1), QStringLiteral("Video 1 duration"));
  EXPECT_EQ(text::volumeLine(0.5), QStringLiteral("Volume 50%"));
  // Zero volume gets a word of its own instead of "Volume 0%".
  EXPECT_EQ(text::volumeLine(0.0), QStringLiteral("Muted"));
  EXPECT_EQ(text::volumePercent(0.35), QStringLiteral("35%"));

  // Unlike the audio step's title, the track name keeps its extension.
  EXPECT_EQ(text::trackName(QStringLiteral("/music/song.mp3")), QStringLiteral("song.mp3"));
  EXPECT_EQ(text::trackName(QStringLiteral("C:\\music\\song.mp3")), QStringLiteral("song.mp3"));
  EXPECT_EQ(text::trackExtension(QStringLiteral("/music/song.mp3")), QStringLiteral("MP3"));
  // The extension is taken from the whole path, so a dotted folder counts.
  EXPECT_EQ(text::trackExtension(QStringLiteral("/my.music/track")), QStringLiteral("MUSIC/TRACK"));
  // With no dot anywhere in the path there is no extension to show, and the general word is used.
  EXPECT_EQ(text::trackExtension(QStringLiteral("/music/track")), QStringLiteral("Audio"));
}

TEST(EditorViewTextTest, WaveformIsStableForAPathAndWithinItsBounds) {
  const auto first = text::waveformHeights(QStringLiteral("/a/song.mp3"));
  ASSERT_EQ(first.size(), 40);
  EXPECT_EQ(first, text::waveformHeights(QStringLiteral("/a/song.mp3")));
  // The test creates neither file, so the heights have to come from the path itself. The same path
  // must repeat them exactly.
  EXPECT_NE(first, text::waveformHeights(QStringLiteral("/a/other.mp3")));
  for (double height : first) {
    // The bounds are fractions of 44: from 6.6 to 37.4, so a bar neither vanishes nor fills the
    // full height.
    EXPECT_GE(height, 0.15 * 44);
    EXPECT_LE(height, 0.85 * 44);
  }
}

}  // namespace
}  // namespace kav

namespace kav {
namespace {

// The desktop form says where the media stays in a desktop's words; the narrow form keeps the
// phone's.
TEST(EditorViewTextTest, ThePrivacyLineSpeaksOfTheComputerOnTheDesktop) {
  // The first argument chooses between "No account needed" with "this" and "Ready to convert" with
  // "your"; the second chooses between computer and phone.
  EXPECT_EQ(text::privacyLine(false, true), QStringLiteral("No account needed. Media files stay on this computer."));
  EXPECT_EQ(text::privacyLine(true, true), QStringLiteral("Ready to convert. Media files stay on your computer."));
  EXPECT_EQ(text::privacyLine(false, false), QStringLiteral("No account needed. Media files stay on this phone."));
  EXPECT_EQ(text::privacyLine(true, false), QStringLiteral("Ready to convert. Media files stay on your phone."));
}

}  // namespace
}  // namespace kav
