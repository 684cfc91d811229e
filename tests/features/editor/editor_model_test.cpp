/*
 * Checks the editor's value model with GoogleTest: guessing media kinds, looking up presets and
 * options by name, scaling output, estimating size, formatting text, and the state record. Every
 * test builds its own values, so they share no mutable state and can run in any order. Edits go
 * through copyWith, which takes a patch of named fields and returns a new value, so the later
 * tests chain patches from initialEditorState and read derived values off the result. Many
 * expectations pin what happens to out-of-range or unknown input, which is corrected or replaced
 * by a fallback rather than rejected.
 */
#include "features/editor/model/editor_state.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

// Matching ignores case and looks only at what follows the last dot of the file name. In
// /dir.mp4/picture the dot belongs to a directory, so it doesn't count. Whatever isn't recognised
// as video, including a missing or empty extension, is an image.
TEST(EditorModel, MediaKindComesFromTheLastExtensionOnly) {
  const struct {
    const char* path;
    MediaKind kind;
  } cases[] = {
      {"/trips/Holiday.MOV", MediaKind::video}, {"clip.m2ts", MediaKind::video}, {"c.3gp", MediaKind::video},
      {"photo.HEIC", MediaKind::image},         {"/no/dot/name", MediaKind::image}, {"movie.mp4.jpg", MediaKind::image},
      {"/dir.mp4/picture", MediaKind::image},   {"ends.with.", MediaKind::image},   {"x.WebM", MediaKind::video},
  };
  for (const auto& c : cases) EXPECT_EQ(mediaKindForPath(QString::fromUtf8(c.path)), c.kind) << c.path;
}

TEST(EditorModel, LookupsByNameFallBackInsteadOfFailing) {
  EXPECT_EQ(presetById(QStringLiteral("portrait")).label, QStringLiteral("Portrait Post"));
  // The fallback is the first entry of videoPresets(), which is deliberately checked to differ
  // from defaultVideoPreset(). Reordering the preset list therefore changes what an unknown or
  // null id resolves to.
  for (const QString& id : {QStringLiteral("Reels"), QStringLiteral("nope"), QString()}) {
    EXPECT_EQ(presetById(id), videoPresets().first());
    EXPECT_EQ(presetById(id).label, QStringLiteral("Reels / Shorts / TikTok"));
    EXPECT_NE(presetById(id), defaultVideoPreset());
  }
  EXPECT_EQ(exportQualityByName(QStringLiteral("FHD1080")), ExportQuality::fhd1080);
  EXPECT_EQ(exportQualityByName(QStringLiteral("uhd2160")), ExportQuality::uhd2160);
  EXPECT_EQ(clipEffectByName(std::nullopt), ClipEffect::none);
  EXPECT_EQ(clipEffectByName(QStringLiteral("none")), ClipEffect::none);
  // The enumerator carries an underscore because float is a C++ keyword; the name used for lookup
  // is plain "float".
  EXPECT_EQ(clipEffectByName(QStringLiteral("float")), ClipEffect::float_);
  EXPECT_EQ(clipEffectByName(QStringLiteral("KenBurns")), ClipEffect::none);
  EXPECT_EQ(frameTransitionByName(QStringLiteral("slideDown")), FrameTransition::slideDown);
  EXPECT_EQ(frameTransitionByName(QStringLiteral("wipe")), FrameTransition::none);
  // Names and lookups agree for every value.
  for (auto q : allExportQualities()) EXPECT_EQ(exportQualityByName(exportQualityName(q)), q);
  // A new enumerator whose name isn't known to the lookup would come back as none and fail here,
  // as would two values sharing one name.
  for (auto e : allClipEffects()) EXPECT_EQ(clipEffectByName(clipEffectName(e)), e);
  for (auto t : allFrameTransitions()) EXPECT_EQ(frameTransitionByName(frameTransitionName(t)), t);
  EXPECT_EQ(clipEffectLabel(ClipEffect::kenBurns), QStringLiteral("Pan & Zoom"));
  EXPECT_EQ(frameTransitionIcon(FrameTransition::zoom), QStringLiteral("center_focus_strong"));
  EXPECT_EQ(exportQualityCaption(ExportQuality::qhd1440), QStringLiteral("Sharper"));
}

TEST(EditorModel, QualityScalingForEveryPresetAndOddSizes) {
  // Rows follow the order of videoPresets() and columns the order of allExportQualities(), since
  // the loop below indexes by position. A new preset or quality needs its row or column added in
  // the same place.
  const QList<QSize> expected[] = {
      {{720, 1280}, {1080, 1920}, {1440, 2560}, {2160, 3840}},  // reels
      {{720, 720}, {1080, 1080}, {1440, 1440}, {2160, 2160}},   // square
      {{720, 900}, {1080, 1350}, {1440, 1800}, {2160, 2700}},   // portrait
      {{1280, 720}, {1920, 1080}, {2560, 1440}, {3840, 2160}},  // landscape
      {{720, 720}, {1080, 1080}, {1440, 1440}, {2160, 2160}},   // original
  };
  for (int p = 0; p < videoPresets().size(); ++p)
    for (int q = 0; q < allExportQualities().size(); ++q)
      EXPECT_EQ(scaledResolution(videoPresets()[p], allExportQualities()[q]), expected[p][q])
          << videoPresets()[p].id.toStdString() << " " << q;

  // The shorter side becomes the quality's size and the other follows in proportion, then is made
  // even: 1921 * 1080 / 1081 is about 1919.2, which ends up as 1920.
  EXPECT_EQ(scaleDimensionsToQuality(1081, 1921, ExportQuality::fhd1080), QSize(1080, 1920));
  // The result matches a zero width being read as 1080: 1080 * 720 / 500 = 1555.2, rounded to 1555
  // and raised to the even 1556.
  EXPECT_EQ(scaleDimensionsToQuality(0, 500, ExportQuality::hd720), QSize(1556, 720));
  EXPECT_EQ(scaleDimensionsToQuality(-3, -3, ExportQuality::hd720), QSize(720, 720));
  // 3 * 720 / 2 = 1080 exactly; 5 * 720 / 2 = 1800: halves never appear, but odd results do.
  EXPECT_EQ(scaleDimensionsToQuality(2, 3, ExportQuality::hd720), QSize(720, 1080));
  // 721 is odd, so it goes up to 722, not down to 720.
  EXPECT_EQ(scaleDimensionsToQuality(720, 721, ExportQuality::hd720), QSize(720, 722));
}

TEST(EditorModel, ExportSizeEstimate) {
  // Video bytes are seconds x width x height x frame rate x bits per pixel / 8. Here 10 x 1080 x
  // 1920 x 30 x 0.02 / 8 = 1555200.
  EXPECT_EQ(estimateExportBytes(10, false, false, 1080, 1920, 30), 1555200);
  // The first flag adds 16000 bytes per second of audio. The frame rate is left out, and the
  // unchanged video part shows that it defaults to 30.
  EXPECT_EQ(estimateExportBytes(10, true, false, 1080, 1920), 1555200 + 160000);
  // The second flag raises the rate from 0.02 to 0.08 bits per pixel.
  EXPECT_EQ(estimateExportBytes(3, false, true, 1920, 1080, 25), 1555200);
  // 1 x 1 x 1 x 0.02 x 1 / 8 = 0.0025 rounds to 0; 0.08 x 50 / 8 = 0.5 rounds away from zero.
  EXPECT_EQ(estimateExportBytes(1, false, false, 1, 1, 1), 0);
  EXPECT_EQ(estimateExportBytes(50, false, true, 1, 1, 1), 1);
  // Large outputs must not overflow the integer pixel rate.
  EXPECT_EQ(estimateExportBytes(3600, true, true, 3840, 2160, 60), 17973504000LL);
}

TEST(EditorModel, FileSizeText) {
  // The unit is picked from the raw byte count before rounding, so 1048575 reads 1024 KB instead
  // of 1.0 MB. Below 10 MB one decimal is shown, with halves rounded up: 1310720 is 1.25 MB and
  // reads 1.3.
  const struct {
    qint64 bytes;
    const char* text;
  } cases[] = {
      {0, "0 KB"},           {511, "0 KB"},         {512, "1 KB"},          {1048575, "1024 KB"},
      {1048576, "1.0 MB"},   {1310720, "1.3 MB"},   {10485759, "10.0 MB"},  {10485760, "10 MB"},
      {11010048, "11 MB"},   {1073741823, "1024 MB"}, {1073741824, "1.0 GB"}, {5905580032, "5.5 GB"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatFileSize(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

TEST(EditorModel, DurationText) {
  const struct {
    qint64 seconds;
    // Hours are not folded into days: 90061 = 25 x 3600 + 60 + 1.
    const char* text;
  } cases[] = {{0, "0s"},        {45, "45s"},       {59, "59s"},        {60, "1:00"}, {65, "1:05"},
               {720, "12:00"},   {3599, "59:59"},   {3600, "1:00:00"},  {3725, "1:02:05"}, {90061, "25:01:01"}};
  for (const auto& c : cases) EXPECT_EQ(formatDuration(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

TEST(EditorModel, ItemsKeepTheirInvariants) {
  EXPECT_EQ(normalizeDurationSeconds(0), 1);
  EXPECT_EQ(normalizeDurationSeconds(-5), 1);
  // Only the lower bound is enforced; thirty days pass through unchanged.
  EXPECT_EQ(normalizeDurationSeconds(86400 * 30), 86400 * 30);
  EXPECT_EQ(normalizeClipVolume(1.7), 1.0);
  EXPECT_EQ(normalizeClipVolume(-0.2), 0.0);
  EXPECT_EQ(normalizeClipVolume(0.35), 0.35);

  const MediaItem item(QStringLiteral("/m/clip.MP4"), -2, 3.0);
  EXPECT_EQ(item.kind(), MediaKind::video);
  EXPECT_EQ(item.durationSeconds(), 1);
  EXPECT_EQ(item.volume(), 1.0);
  // Patched values are normalized just like constructor arguments, so a copy can't bypass the
  // limits.
  const MediaItem changed = item.copyWith({.durationSeconds = 0, .volume = -1.0});
  EXPECT_EQ(changed.durationSeconds(), 1);
  EXPECT_EQ(changed.volume(), 0.0);
  EXPECT_EQ(changed.path(), item.path());
  EXPECT_EQ(item.copyWith({.volume = 0.5}).durationSeconds(), 1);
}

// Mixed timeline of image, video, image lasting 3 + 4 + 5 = 12 seconds. Only the video sets a
// volume; the images rely on the default of 1.0.
EditorState threeItems() {
  return initialEditorState.copyWith({.media = QList<MediaItem>{MediaItem(QStringLiteral("/a.jpg"), 3),
                                                                MediaItem(QStringLiteral("/b.mov"), 4, 0.5),
                                                                MediaItem(QStringLiteral("/c.png"), 5)}});
}

TEST(EditorModel, DerivedValues) {
  EXPECT_EQ(initialEditorState.totalDurationSeconds(), 10);
  EXPECT_EQ(initialEditorState.selectedMedia(), std::nullopt);
  EXPECT_EQ(initialEditorState.imagePath(), std::nullopt);
  EXPECT_FALSE(initialEditorState.exportsImageSlideshow());

  // An out-of-range selection is clamped when read: 7 gives the last of three items and -4 the
  // first. With no media there is nothing to select.
  const EditorState state = threeItems().copyWith({.selectedIndex = 7});
  EXPECT_EQ(state.selectedMedia()->path(), QStringLiteral("/c.png"));
  EXPECT_EQ(state.copyWith({.selectedIndex = -4}).selectedMedia()->path(), QStringLiteral("/a.jpg"));
  EXPECT_EQ(state.totalDurationSeconds(), 12);
  EXPECT_EQ(state.clipDurations(), (QList<int>{3, 4, 5}));
  EXPECT_EQ(state.clipVolumes(), (QList<double>{1.0, 0.5, 1.0}));
  EXPECT_EQ(state.imagePaths(), (QStringList{QStringLiteral("/a.jpg"), QStringLiteral("/c.png")}));
  // This is the first image in the list, not the selected item, which is /c.png here.
  EXPECT_EQ(state.imagePath(), QStringLiteral("/a.jpg"));
  EXPECT_TRUE(state.exportsMixedTimeline());
  EXPECT_FALSE(state.exportsImageSlideshow());
  EXPECT_FALSE(state.exportsVideoSource());
  EXPECT_EQ(state.outputResolution(), QSize(1080, 1920));
  // The audio flag is false although the clip has volume 0.5, while the presence of a video sets
  // the second flag.
  EXPECT_EQ(state.estimatedExportBytes(), estimateExportBytes(12, false, true, 1080, 1920));

  const EditorState oneClip = initialEditorState.copyWith({.media = QList<MediaItem>{MediaItem(QStringLiteral("/v.mkv"), 2)}});
  EXPECT_TRUE(oneClip.exportsVideoSource());
  // With no image in the list, the path of the video is returned instead.
  EXPECT_EQ(oneClip.imagePath(), QStringLiteral("/v.mkv"));
  const EditorState slideshow = initialEditorState.copyWith(
      {.media = QList<MediaItem>{MediaItem(QStringLiteral("/a.jpg"), 2)}, .audioPath = QStringLiteral("/s.mp3")});
  EXPECT_TRUE(slideshow.exportsImageSlideshow());
  EXPECT_EQ(slideshow.estimatedExportBytes(), estimateExportBytes(2, true, false, 1080, 1920));
}

TEST(EditorModel, CopyWithAudioRules) {
  const EditorState withAudio = initialEditorState.copyWith(
      {.audioPath = QStringLiteral("/n.m4a"), .audioDurationSeconds = std::optional<int>(12), .audioIsNarration = true});

  // clearAudio wins over audio fields given alongside it.
  const EditorState cleared = withAudio.copyWith({.audioPath = QStringLiteral("/other.mp3"),
                                                  .audioDurationSeconds = std::optional<int>(5),
                                                  .audioIsNarration = true,
                                                  .clearAudio = true});
  EXPECT_EQ(cleared.audioPath, std::nullopt);
  EXPECT_EQ(cleared.audioDurationSeconds, std::nullopt);
  EXPECT_FALSE(cleared.audioIsNarration);

  // An explicit none clears only the length; leaving it out keeps it.
  const EditorState noLength = withAudio.copyWith({.audioDurationSeconds = std::optional<int>()});
  EXPECT_EQ(noLength.audioPath, QStringLiteral("/n.m4a"));
  EXPECT_EQ(noLength.audioDurationSeconds, std::nullopt);
  EXPECT_TRUE(noLength.audioIsNarration);
  EXPECT_EQ(withAudio.copyWith({.selectedIndex = 2}).audioDurationSeconds, 12);

  EXPECT_EQ(initialEditorState.copyWith({.durationSeconds = -3}).durationSeconds, 1);
  EXPECT_EQ(withAudio.copyWith({}), withAudio);
}

TEST(EditorModel, CanResetIgnoresOnlyQualityEffectAndTransition) {
  EXPECT_FALSE(canReset(initialEditorState));
  EXPECT_FALSE(canReset(initialEditorState.copyWith(
      {.exportQuality = ExportQuality::uhd2160, .effect = ClipEffect::glow, .transition = FrameTransition::flash})));
  EXPECT_FALSE(canReset(initialEditorState.copyWith({.selectedIndex = 3})));
  // Each patch alters one field, so a failure points at that field. The media item lasts 10
  // seconds, the same as the initial total, so the change must be noticed from the list itself.
  const EditorState::Patch changes[] = {
      {.media = QList<MediaItem>{MediaItem(QStringLiteral("/a.jpg"), 10)}},
      {.audioPath = QStringLiteral("/a.mp3")},
      {.preset = videoPresets().first()},
      {.durationSeconds = 11},
      {.resizeMode = ResizeMode::fill},
  };
  for (const auto& change : changes) EXPECT_TRUE(canReset(initialEditorState.copyWith(change)));
  EXPECT_TRUE(initialEditorState.copyWith({.preset = videoPresets().first()}).canReset());
}

}  // namespace
}  // namespace kav
