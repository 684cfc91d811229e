/*
 * Walks through the narrow upload, preset, audio and preview pages as a user would, and through
 * the preview once more in the wide layout. A test queues the fake picker's answer, taps an item
 * found by its accessible name and polls until the project's state has changed, then compares the
 * page with that state. The answer has to be queued before the tap that opens the picker. Where
 * only the result matters, the controller is called directly and the page has to follow.
 */
#include "editor_flow_fixture.h"

namespace kav::test {
namespace {

// The same picker leads to two outcomes. The upload area fills an empty timeline and later appends
// to it (2 items, then 3), while Edit drops the three items for the one just picked.
TEST_F(EditorFlowTest, UploadPagePicksFirstThenAppendsAndEditReplaces) {
  show("UploadMediaScreen", kNarrow);
  EXPECT_FALSE(enabled(QStringLiteral("Continue")));
  EXPECT_FALSE(named("selectedMediaRow")->isVisible());

  willPick({photo("a.png"), clip("b.mp4")});
  tap(accessible(QStringLiteral("Tap to upload")));
  QTRY_COMPARE_WITH_TIMEOUT(state().media.size(), 2, 10000);
  QTRY_VERIFY(named("selectedMediaRow")->isVisible());
  EXPECT_TRUE(enabled(QStringLiteral("Continue")));

  willPick({photo("c.png")});
  tap(accessible(QStringLiteral("Tap to upload")));
  QTRY_COMPARE_WITH_TIMEOUT(state().media.size(), 3, 10000);

  willPick({photo("d.png")});
  tap(accessible(QStringLiteral("Edit")));
  QTRY_COMPARE_WITH_TIMEOUT(state().media.size(), 1, 10000);

  // Removing the last item hides the row and disables Continue.
  tap(accessible(QStringLiteral("Remove item 1")));
  QTRY_VERIFY(state().media.isEmpty());
  QTRY_VERIFY(!named("selectedMediaRow")->isVisible());
  EXPECT_FALSE(enabled(QStringLiteral("Continue")));
}

TEST_F(EditorFlowTest, PresetPageSelectsByValueAndChangesTheProjectAtOnce) {
  show("ChoosePresetScreen", kNarrow);
  // These cards are checked before the tap, so a page that marks one of them without a choice
  // fails here.
  for (const char* label : {"Reels / Shorts / TikTok", "Square Post", "Original Size"})
    EXPECT_FALSE(isSelected(QString::fromUtf8(label))) << label;
  tap(accessible(QStringLiteral("YouTube Landscape")));
  QTRY_COMPARE(state().preset.id, QStringLiteral("landscape"));
  QTRY_VERIFY(isSelected(QStringLiteral("YouTube Landscape")));
  // The selected card's label is in the accent violet, the others in the body colour.
  const auto labelColour = [&](const QString& label) {
    // The labels share one object name, so the text is needed as well to find the right card.
    QQuickItem* item = findItem(m_view->window()->contentItem(), [&](QQuickItem* candidate) {
      return candidate->objectName() == QLatin1String("presetLabel") && candidate->property("text").toString() == label;
    });
    // A label that is not found yields a text that matches no colour, so the comparison fails
    // readably instead of reading through a null item.
    return item ? item->property("color").value<QColor>().name() : QStringLiteral("<missing>");
  };
  EXPECT_EQ(labelColour(QStringLiteral("YouTube Landscape")), QStringLiteral("#8b5cf6"));
  EXPECT_EQ(labelColour(QStringLiteral("Square Post")), QStringLiteral("#e9e6f2"));
  tap(accessible(QStringLiteral("4K")));
  QTRY_COMPARE(state().exportQuality, ExportQuality::uhd2160);
  // Only the start of the line is compared, because the figure after the approximation sign is an
  // estimate. The pixel size combines the landscape preset chosen above with the 4K quality.
  EXPECT_TRUE(textOf("outputLine").startsWith(QStringLiteral("3840 \u00D7 2160  \u00B7  \u2248 ")));
  tap(accessible(QStringLiteral("Fill")));
  QTRY_COMPARE(state().resizeMode, ResizeMode::fill);
  tap(accessible(QStringLiteral("Slide Up")));
  QTRY_COMPARE(state().transition, FrameTransition::slideUp);
}

TEST_F(EditorFlowTest, AudioPageShowsAPickedTrackAndANarrationAndRemovesThem) {
  show("AddAudioScreen", kNarrow);
  EXPECT_FALSE(named("trackCard")->isVisible());
  EXPECT_NE(accessible(QStringLiteral("Record Voice")), nullptr);

  willPick({tone("song.mp3", 2)});
  tap(accessible(QStringLiteral("Add Audio")));
  // Picking finishes after the tap returns, so the state is awaited first and the card, which
  // follows it, second.
  QTRY_VERIFY_WITH_TIMEOUT(state().audioPath.has_value(), 15000);
  QTRY_VERIFY(named("trackCard")->isVisible());
  EXPECT_EQ(textOf("trackHeading"), QStringLiteral("Selected Track"));
  // The name it was picked under, not the stored copy's stamped one.
  EXPECT_EQ(textOf("trackName"), QStringLiteral("song.mp3"));
  EXPECT_EQ(textOf("trackExtension"), QStringLiteral("MP3"));
  tap(accessible(QStringLiteral("Remove track")));
  QTRY_VERIFY(!state().audioPath.has_value());
  QTRY_VERIFY(!named("trackCard")->isVisible());

  bool done = false;
  // The lambda has a name because the coroutine reaches its captures through the lambda object,
  // which must outlive every suspension. The polling below runs the event loop that lets it
  // finish.
  auto narrate = [&]() -> QCoro::Task<> {
    co_await m_controller->setNarration(tone("take.m4a", 2));
    done = true;
  };
  auto task = narrate();
  QTRY_VERIFY_WITH_TIMEOUT(done, 15000);
  QTRY_COMPARE(textOf("trackHeading"), QStringLiteral("Your Narration"));
  EXPECT_EQ(textOf("narrationLine"), QStringLiteral("Narration added to your video."));
  EXPECT_NE(accessible(QStringLiteral("Re-record")), nullptr);
  tap(accessible(QStringLiteral("Remove")));
  QTRY_VERIFY(!state().audioPath.has_value());
  QTRY_VERIFY(accessible(QStringLiteral("Record Voice")) != nullptr);
}

TEST_F(EditorFlowTest, PreExportPreviewFollowsTheProject) {
  pickTimeline({clip("a.mp4"), photo("b.png")});
  m_controller->setPreset(presetById(QStringLiteral("original")));
  // The two play times add up to 59 seconds, and both the playback length and the duration label
  // must show that sum, not the length of the selected clip.
  m_controller->setClipDuration(0, 40);
  m_controller->setClipDuration(1, 19);
  show("PreExportPreviewScreen", kNarrow);

  QQuickItem* frame = named("previewFrame");
  ASSERT_NE(frame, nullptr);
  // 0.5625 is 9 divided by 16, a portrait frame, and the tolerance allows for widths and heights
  // rounded during layout.
  EXPECT_NEAR(frame->width() / frame->height(), 0.5625, 0.01);
  // The play icon stays over the poster until the clip's frames show.
  EXPECT_TRUE(named("clipIcon")->isVisible() || named("previewClip")->property("started").toBool());
  EXPECT_FALSE(named("photo")->isVisible());
  EXPECT_EQ(textOf("playbackLength"), QStringLiteral("0:59"));
  EXPECT_NE(accessible(QStringLiteral("Duration: 59s")), nullptr);
  EXPECT_NE(accessible(QStringLiteral("File Type: MP4")), nullptr);
  // The share action exists only as a hint.
  QQuickItem* share = accessible(QStringLiteral("Share"));
  ASSERT_NE(share, nullptr);
  EXPECT_FALSE(share->isEnabled());

  m_controller->selectMedia(1);
  QTRY_VERIFY(named("photo")->isVisible());
  EXPECT_FALSE(named("clipIcon")->isVisible());

  tap(accessible(QStringLiteral("Export MP4")));
  EXPECT_EQ(routerTop(), QStringLiteral("/export"));
}

TEST_F(EditorFlowTest, PreExportPreviewInTheDesktopFrame) {
  pickTimeline({photo("a.png")});
  show("PreExportPreviewScreen", kWide);
  EXPECT_NE(named("desktopSidebar"), nullptr);
  // The wide layout leaves the share action out altogether, while the narrow one shows it
  // disabled.
  EXPECT_EQ(accessible(QStringLiteral("Share")), nullptr);
  EXPECT_NE(accessible(QStringLiteral("Resolution: 9:16 \u00B7 1080\u00D71920")), nullptr);
}

}  // namespace
}  // namespace kav::test
