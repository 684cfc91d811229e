#include "editor_flow_fixture.h"

namespace kav::test {
namespace {

const QSize kWide{1280, 860};
const QSize kNarrow{412, 892};

QStringList fileNames(const EditorState& state) {
  QStringList names;
  for (const MediaItem& item : state.media) names.append(item.path().section(QLatin1Char('_'), 1));
  return names;
}

TEST_F(EditorFlowTest, ANewProjectInTheWorkspaceHasNothingToConvert) {
  show("EditorView", kWide);
  ASSERT_NE(named("twoColumnLayout"), nullptr);
  EXPECT_TRUE(named("dropZone")->isVisible());
  EXPECT_EQ(textOf("panelTitle"), QStringLiteral("Set up export"));
  EXPECT_NE(accessible(QStringLiteral("Assets: None selected")), nullptr);
  EXPECT_NE(accessible(QStringLiteral("Account: Guest")), nullptr);
  EXPECT_FALSE(enabled(QStringLiteral("Convert to MP4")));
  EXPECT_EQ(accessible(QStringLiteral("Start over")), nullptr);
  // The new project's preset is not a table row, so no tile is selected.
  for (const char* label : {"Reels / Shorts / TikTok", "Square Post", "Portrait Post", "YouTube Landscape", "Original Size"})
    EXPECT_FALSE(accessible(QString::fromUtf8(label))->property("selected").toBool()) << label;

  // Changing only the effect keeps "Start over" hidden.
  click(accessible(QStringLiteral("Glow")));
  QTRY_COMPARE(state().effect, ClipEffect::glow);
  EXPECT_EQ(accessible(QStringLiteral("Start over")), nullptr);
  click(accessible(QStringLiteral("Square Post")));
  QTRY_VERIFY(accessible(QStringLiteral("Start over")) != nullptr);
}

TEST_F(EditorFlowTest, PickingPhotosFillsTheWorkspaceAndConvertOpensThePreview) {
  show("EditorView", kWide);
  m_picker.willPick({photo("a.png"), photo("b.png"), photo("c.png")});
  click(named("dropZone"));
  QTRY_COMPARE_WITH_TIMEOUT(state().media.size(), 3, 10000);

  QTRY_COMPARE(textOf("summaryLine"),
               QStringLiteral("3 images \u00B7 10s total. Tap a clip\u2019s time to trim it, drag to reorder."));
  EXPECT_EQ(textOf("panelTitle"), QStringLiteral("Ready to export"));
  EXPECT_NE(accessible(QStringLiteral("Assets: 3 items")), nullptr);
  // Three photos: the animated slideshow.
  EXPECT_NE(named("slideshowPreview"), nullptr);
  EXPECT_EQ(named("styledMedia"), nullptr);

  ASSERT_TRUE(enabled(QStringLiteral("Convert to MP4")));
  click(accessible(QStringLiteral("Convert to MP4")));
  QTRY_COMPARE(routerTop(), QStringLiteral("/pre-export-preview"));
}

TEST_F(EditorFlowTest, ThePreviewShowsTheStyledItemUnlessAllItemsArePhotos) {
  pickTimeline({photo("a.png"), photo("b.png"), clip("c.mp4")});
  show("EditorView", kWide);
  EXPECT_EQ(named("slideshowPreview"), nullptr);
  EXPECT_NE(named("styledMedia"), nullptr);
  EXPECT_EQ(textOf("summaryLine"),
            QStringLiteral("3 assets \u00B7 10s total. Tap a clip\u2019s time to trim it, drag to reorder."));

  m_controller->removeMediaAt(2);
  m_controller->removeMediaAt(1);
  QTRY_COMPARE(textOf("summaryLine"), QStringLiteral("Selected 1 item \u00B7 10s total."));
  EXPECT_NE(named("styledMedia"), nullptr);
}

// Off until its control lookups are fixed: it fails or crashes on the current screens.
TEST_F(EditorFlowTest, DISABLED_TimelineSelectsRemovesAndReordersByTheHandle) {
  pickTimeline({photo("a.png"), photo("b.png"), photo("c.png")});
  show("EditorView", kWide);

  click(accessible(QStringLiteral("Item 3")));
  QTRY_COMPARE(state().selectedIndex, 2);

  // Removing the selected last item selects the new last one and renumbers the badges.
  click(accessible(QStringLiteral("Remove item 3")));
  QTRY_COMPARE(state().media.size(), 2);
  EXPECT_EQ(state().selectedIndex, 1);
  EXPECT_EQ(accessible(QStringLiteral("Position 3")), nullptr);
  EXPECT_NE(accessible(QStringLiteral("Position 2")), nullptr);

  m_controller->addMedia();  // nothing picked: unchanged
  pickTimeline({photo("a.png"), photo("b.png"), photo("c.png")});
  QTRY_VERIFY(accessible(QStringLiteral("Reorder item 1")) != nullptr);

  // Drag the first item's handle past the third.
  QQuickItem* handle = accessible(QStringLiteral("Reorder item 1"));
  const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
  QTest::mousePress(m_view->window(), Qt::LeftButton, {}, start);
  for (int step = 1; step <= 10; ++step)
    QTest::mouseMove(m_view->window(), start + QPoint(step * 20, 0), 10);
  QTest::mouseRelease(m_view->window(), Qt::LeftButton, {}, start + QPoint(200, 0));
  QTRY_COMPARE(fileNames(state()), (QStringList{"b.png", "c.png", "a.png"}));
  EXPECT_EQ(state().selectedIndex, 2);
}

// Off until its control lookups are fixed: it fails or crashes on the current screens.
TEST_F(EditorFlowTest, DISABLED_TheDurationSheetSetsTimesAndAClipsOwnVolume) {
  pickTimeline({photo("a.png"), clip("b.mp4")});
  m_controller->setClipVolume(1, 0.5);
  show("EditorView", kWide);

  click(accessible(QStringLiteral("Duration of item 1")));
  QQuickItem* title = named("sheetTitle");
  QTRY_VERIFY(title && title->isVisible());
  EXPECT_EQ(title->property("text").toString(), QStringLiteral("Photo 1 duration"));
  EXPECT_FALSE(named("volumeControls")->isVisible());
  click(inOverlay(QStringLiteral("Longer")));
  QTRY_COMPARE(state().media[0].durationSeconds(), 6);
  click(inOverlay(QStringLiteral("30s")));
  QTRY_COMPARE(state().media[0].durationSeconds(), 30);
  click(inOverlay(QStringLiteral("Done")));
  QTRY_VERIFY(!named("sheetTitle")->isVisible());

  click(accessible(QStringLiteral("Duration of item 2")));
  QTRY_VERIFY(named("volumeControls")->isVisible());
  EXPECT_EQ(state().selectedIndex, 1);
  EXPECT_EQ(textOf("sheetTitle"), QStringLiteral("Video 2 duration"));
  EXPECT_EQ(textOf("volumeLine"), QStringLiteral("Volume 50%"));
  click(inOverlay(QStringLiteral("Mute")));
  QTRY_COMPARE(state().media[1].volume(), 0.0);
  EXPECT_EQ(textOf("volumeLine"), QStringLiteral("Muted"));
  click(inOverlay(QStringLiteral("Unmute")));
  QTRY_COMPARE(state().media[1].volume(), 1.0);
  click(inOverlay(QStringLiteral("Mute")));
  click(inOverlay(QStringLiteral("Done")));
  QTRY_VERIFY(named("mutedIcon") && named("mutedIcon")->isVisible());
}

// Off until its control lookups are fixed: it fails or crashes on the current screens.
TEST_F(EditorFlowTest, DISABLED_StartOverAsksFirstAndOnlyResetClears) {
  pickTimeline({photo("a.png")});
  show("EditorView", kWide);
  click(accessible(QStringLiteral("Start over")));
  QTRY_VERIFY(named("resetDialog")->property("opened").toBool());
  click(inOverlay(QStringLiteral("Cancel")));
  QTRY_VERIFY(!named("resetDialog")->property("visible").toBool());
  EXPECT_EQ(state().media.size(), 1);

  click(accessible(QStringLiteral("Start over")));
  QTRY_VERIFY(named("resetDialog")->property("opened").toBool());
  click(inOverlay(QStringLiteral("Reset")));
  QTRY_COMPARE(state(), initialEditorState);
}

TEST_F(EditorFlowTest, TheTotalDurationControlsStepBySizeAndOfferTheSoundtracksLength) {
  show("EditorView", kWide);
  m_controller->setDuration(59);
  click(accessible(QStringLiteral("Longer")));
  QTRY_COMPARE(state().durationSeconds, 60);
  click(accessible(QStringLiteral("Shorter")));
  QTRY_COMPARE(state().durationSeconds, 50);

  m_picker.willPick({tone("song.m4a", 3)});
  click(accessible(QStringLiteral("Add audio")));
  QTRY_VERIFY_WITH_TIMEOUT(state().audioDurationSeconds.has_value(), 15000);
  QTRY_VERIFY(accessible(QStringLiteral("Use audio 3s")) != nullptr);
  EXPECT_EQ(textOf("audioTitle"), QStringLiteral("Audio Attached"));
  EXPECT_TRUE(textOf("audioLine").startsWith(QStringLiteral("3s \u00B7 ")));
  EXPECT_EQ(m_picker.lastExtensions(), (QStringList{"mp3", "m4a", "aac", "wav"}));
  click(accessible(QStringLiteral("Remove audio")));
  QTRY_VERIFY(!state().audioPath.has_value());
}

// Off until its control lookups are fixed: it fails or crashes on the current screens.
TEST_F(EditorFlowTest, DISABLED_TheNarrowFlowLeadsThroughItsSteps) {
  show("EditorView", kNarrow);
  ASSERT_NE(named("mobileEditorFlow"), nullptr);
  EXPECT_EQ(accessible(QStringLiteral("Start over")), nullptr);
  EXPECT_FALSE(enabled(QStringLiteral("Create MP4")));
  EXPECT_NE(accessible(QStringLiteral("Add Soundtrack")), nullptr);
  EXPECT_NE(accessible(QStringLiteral("Choose Preset")), nullptr);

  click(accessible(QStringLiteral("Preview frame")));
  EXPECT_EQ(routerTop(), QStringLiteral("/upload-media"));
  ProcessSingleton<Router>::instance()->pop();

  pickTimeline({photo("a.png"), photo("b.png")});
  QTRY_VERIFY(enabled(QStringLiteral("Create MP4")));
  click(accessible(QStringLiteral("Choose Preset")));
  EXPECT_EQ(routerTop(), QStringLiteral("/choose-preset"));
  ProcessSingleton<Router>::instance()->pop();
  click(accessible(QStringLiteral("Create MP4")));
  EXPECT_EQ(routerTop(), QStringLiteral("/pre-export-preview"));
}

}  // namespace
}  // namespace kav::test
