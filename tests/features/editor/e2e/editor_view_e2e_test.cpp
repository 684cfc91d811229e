/*
 * Drives the Create screen through taps, typing and drags in a real window and checks both the
 * labels on screen and the state the controller holds. Input travels from a QML item to the
 * controller, which changes its state, and the view follows. Most checks therefore wait for the
 * state first and read the texts afterwards. Picks are answered by the fake picker, so the answer
 * has to be set before the tap that asks for it. Navigation is judged by the router's current path
 * alone, since the window shows just the one screen under test.
 */
#include "core/navigation/toast_center.h"
#include "editor_flow_fixture.h"

namespace kav::test {
namespace {

// Gives the picked names in timeline order without the time prefix of the stored copies:
// "…/media/1000_a.png" becomes "a.png". The cut is made at the first underscore of the whole path,
// so it relies on the folders above having none in their names.
QStringList fileNames(const EditorState& state) {
  QStringList names;
  for (const MediaItem& item : state.media) names.append(item.path().section(QLatin1Char('_'), 1));
  return names;
}

TEST_F(EditorFlowTest, ANewProjectInTheWorkspaceHasNothingToConvert) {
  show("EditorView", kWide);
  // The window width decides the layout: 1280 gives the two columns, while the 412 wide window of
  // the last test gets the mobile flow.
  ASSERT_NE(named("twoColumnLayout"), nullptr);
  EXPECT_TRUE(named("dropZone")->isVisible());
  EXPECT_EQ(textOf("panelTitle"), QStringLiteral("Set up export"));
  EXPECT_NE(accessible(QStringLiteral("Assets: None selected")), nullptr);
  EXPECT_NE(accessible(QStringLiteral("Account: Guest")), nullptr);
  EXPECT_FALSE(enabled(QStringLiteral("Convert to MP4")));
  EXPECT_EQ(accessible(QStringLiteral("Start over")), nullptr);
  // The new project's preset is not a table row, so no tile is selected.
  for (const char* label : {"Reels / Shorts / TikTok", "Square Post", "Portrait Post", "YouTube Landscape", "Original Size"})
    EXPECT_FALSE(isSelected(QString::fromUtf8(label))) << label;

  // Changing only the effect keeps "Start over" hidden.
  tap(accessible(QStringLiteral("Glow")));
  // Waiting for the effect to arrive gives the next check its meaning; before the change, "Start
  // over" would be missing anyway.
  QTRY_COMPARE(state().effect, ClipEffect::glow);
  EXPECT_EQ(accessible(QStringLiteral("Start over")), nullptr);
  tap(accessible(QStringLiteral("Square Post")));
  QTRY_VERIFY(accessible(QStringLiteral("Start over")) != nullptr);
  EXPECT_EQ(state().preset, presetById(QStringLiteral("square")));
  QTRY_VERIFY(isSelected(QStringLiteral("Square Post")));
}

TEST_F(EditorFlowTest, PickingPhotosFillsTheWorkspaceAndConvertOpensThePreview) {
  show("EditorView", kWide);
  willPick({photo("a.png"), photo("b.png"), photo("c.png")});
  tap(named("dropZone"));
  // The pick runs asynchronously and handles real files, hence the longer limit of ten seconds.
  QTRY_COMPARE_WITH_TIMEOUT(state().media.size(), 3, 10000);

  QTRY_COMPARE(textOf("summaryLine"),
               QStringLiteral("3 images \u00B7 10s total. Tap a clip\u2019s time to trim it, drag to reorder."));
  EXPECT_EQ(textOf("panelTitle"), QStringLiteral("Ready to export"));
  EXPECT_NE(accessible(QStringLiteral("Assets: 3 items")), nullptr);
  // Three photos: the animated slideshow.
  EXPECT_NE(named("slideshowPreview"), nullptr);
  EXPECT_EQ(named("styledMedia"), nullptr);

  // An assertion, because a tap on a disabled button would only show up later as a route that
  // never changes.
  ASSERT_TRUE(enabled(QStringLiteral("Convert to MP4")));
  tap(accessible(QStringLiteral("Convert to MP4")));
  QTRY_COMPARE(routerTop(), QStringLiteral("/pre-export-preview"));
}

TEST_F(EditorFlowTest, ThePreviewShowsTheStyledItemUnlessAllItemsArePhotos) {
  // The items are picked before the view exists, so the screen is built from the finished state
  // and the checks right after it need no waiting.
  pickTimeline({photo("a.png"), photo("b.png"), clip("c.mp4")});
  show("EditorView", kWide);
  EXPECT_EQ(named("slideshowPreview"), nullptr);
  EXPECT_NE(named("styledMedia"), nullptr);
  EXPECT_EQ(textOf("summaryLine"),
            QStringLiteral("3 assets \u00B7 10s total. Tap a clip\u2019s time to trim it, drag to reorder."));

  // Removed from the back, because each removal moves the later items down by one: after index 2
  // goes, index 1 is still b.png, and a.png alone is left.
  m_controller->removeMediaAt(2);
  m_controller->removeMediaAt(1);
  // The removed items take their time with them, so the total falls from 10s to 4s. The wording
  // also changes: a single item is "Selected", photos alone are "images" and a mix is "assets".
  QTRY_COMPARE(textOf("summaryLine"), QStringLiteral("Selected 1 item \u00B7 4s total."));
  // One photo alone still gets the styled item; the slideshow appears in these tests from two
  // photos on.
  EXPECT_NE(named("styledMedia"), nullptr);
}

TEST_F(EditorFlowTest, TimelineSelectsRemovesAndReordersByTheHandle) {
  pickTimeline({photo("a.png"), photo("b.png"), photo("c.png")});
  show("EditorView", kWide);

  // Labels count from 1 and the state's indexes from 0, so "Item 3" is index 2.
  tap(accessible(QStringLiteral("Item 3")));
  QTRY_COMPARE(state().selectedIndex, 2);

  // Removing the selected last item selects the new last one and renumbers the badges.
  tap(accessible(QStringLiteral("Remove item 3")));
  QTRY_COMPARE(state().media.size(), 2);
  EXPECT_EQ(state().selectedIndex, 1);
  EXPECT_EQ(accessible(QStringLiteral("Position 3")), nullptr);
  EXPECT_NE(accessible(QStringLiteral("Position 2")), nullptr);

  // A cancelled pick adds nothing.
  willPick({});
  // Read after the timeline was filled, which already used the picker, so that only the pick from
  // "Add more" is counted.
  const int picks = m_picker.pickCount();
  tap(accessible(QStringLiteral("Add more")));
  QTRY_COMPARE(m_picker.pickCount(), picks + 1);
  EXPECT_EQ(state().media.size(), 2);
  // This pick replaces the two items still there instead of adding to them, which is why three
  // names are expected after the drag, not five.
  pickTimeline({photo("a.png"), photo("b.png"), photo("c.png")});
  QTRY_VERIFY(accessible(QStringLiteral("Reorder item 1")) != nullptr);

  // Drag the first item's handle past the third.
  dragRight(accessible(QStringLiteral("Reorder item 1")), 200);
  QTRY_COMPARE(fileNames(state()), (QStringList{"b.png", "c.png", "a.png"}));
  // The selection ends on the dragged photo at its new place.
  EXPECT_EQ(state().selectedIndex, 2);
}

TEST_F(EditorFlowTest, TheDurationSheetSetsTimesAndAClipsOwnVolume) {
  pickTimeline({photo("a.png"), clip("b.mp4")});
  // Index 1 is the clip, item 2 on screen. Its volume is set before the view is built, and the
  // sheet has to show it later as 50%.
  m_controller->setClipVolume(1, 0.5);
  show("EditorView", kWide);

  QObject* sheet = openSheetOf(1);
  EXPECT_EQ(textOf("sheetTitle"), QStringLiteral("Photo 1 duration"));
  EXPECT_FALSE(shown("volumeControls"));
  tap(inOverlay(QStringLiteral("Longer")));
  QTRY_COMPARE(state().media[0].durationSeconds(), 6);
  tap(inOverlay(QStringLiteral("30s")));
  QTRY_COMPARE(state().media[0].durationSeconds(), 30);
  EXPECT_EQ(textOf("secondsField"), QStringLiteral("30"));

  // Typing: a number is stored at once; 0 stores 1 but stays on screen until the edit ends.
  tap(named("secondsField"));
  // Selecting everything first makes the typed digits replace the old number instead of joining
  // it.
  QTest::keyClick(m_view->window(), Qt::Key_A, Qt::ControlModifier);
  typeText(m_view->window(), "45");
  QTRY_COMPARE(state().media[0].durationSeconds(), 45);
  // An emptied field stores nothing: the photo keeps its 45 seconds while the field is blank.
  QTest::keyClick(m_view->window(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(m_view->window(), Qt::Key_Backspace);
  EXPECT_EQ(state().media[0].durationSeconds(), 45);
  typeText(m_view->window(), "0");
  QTRY_COMPARE(state().media[0].durationSeconds(), 1);
  EXPECT_EQ(textOf("secondsField"), QStringLiteral("0"));
  QTest::keyClick(m_view->window(), Qt::Key_Return);
  QTRY_COMPARE(textOf("secondsField"), QStringLiteral("1"));
  // Separators count: a decimal is rounded, m:ss is minutes, anything else is refused on screen.
  const auto retype = [&](const char* text) {
    tap(named("secondsField"));
    QTest::keyClick(m_view->window(), Qt::Key_A, Qt::ControlModifier);
    typeText(m_view->window(), text);
  };
  // Halves go up, so 2.5 is stored as 3. In the next entry 1:30 is 60 + 30 = 90 seconds.
  retype("2.5");
  QTRY_COMPARE(state().media[0].durationSeconds(), 3);
  retype("1:30");
  QTRY_COMPARE(state().media[0].durationSeconds(), 90);
  EXPECT_FALSE(shown("secondsHint"));
  // The seconds part may not pass 59, so 1:75 brings up the hint and is not read as 135 seconds.
  retype("1:75");
  QTRY_VERIFY(shown("secondsHint"));
  QTest::keyClick(m_view->window(), Qt::Key_Return);

  tap(inOverlay(QStringLiteral("Done")));
  // "visible" stays true until the closing transition has ended, so waiting for it keeps the next
  // tap from landing on a sheet that is still closing.
  QTRY_VERIFY(!sheet->property("visible").toBool());
  // Only the first 11 characters, up to and including the space after the dot, are compared, which
  // leaves the total out of the check.
  EXPECT_EQ(textOf("summaryLine").left(11), QStringLiteral("2 assets \u00B7 "));

  sheet = openSheetOf(2);
  // Tapping the time chip also selects its item.
  EXPECT_EQ(state().selectedIndex, 1);
  EXPECT_TRUE(shown("volumeControls"));
  EXPECT_EQ(textOf("sheetTitle"), QStringLiteral("Video 2 duration"));
  EXPECT_EQ(textOf("volumeLine"), QStringLiteral("Volume 50%"));
  tap(inOverlay(QStringLiteral("Mute")));
  QTRY_COMPARE(state().media[1].volume(), 0.0);
  EXPECT_EQ(textOf("volumeLine"), QStringLiteral("Muted"));
  // Unmuting goes to full volume, not back to the earlier half.
  tap(inOverlay(QStringLiteral("Unmute")));
  QTRY_COMPARE(state().media[1].volume(), 1.0);
  // Muted once more so that the sheet closes on a silent clip and the timeline's icon can be
  // checked.
  tap(inOverlay(QStringLiteral("Mute")));
  QTRY_COMPARE(state().media[1].volume(), 0.0);
  tap(inOverlay(QStringLiteral("Done")));
  QTRY_VERIFY(!sheet->property("visible").toBool());
  EXPECT_TRUE(shown("mutedIcon"));
}

TEST_F(EditorFlowTest, StartOverAsksFirstAndOnlyResetClears) {
  pickTimeline({photo("a.png")});
  show("EditorView", kWide);
  // A popup is not an item of the scene: the view hands it out.
  auto* dialog = m_view->root()->property("resetDialog").value<QObject*>();
  ASSERT_NE(dialog, nullptr);
  tap(accessible(QStringLiteral("Start over")));
  QTRY_VERIFY(dialog->property("opened").toBool());
  tap(inOverlay(QStringLiteral("Cancel")));
  QTRY_VERIFY(!dialog->property("visible").toBool());
  EXPECT_EQ(state().media.size(), 1);

  tap(accessible(QStringLiteral("Start over")));
  QTRY_VERIFY(dialog->property("opened").toBool());
  tap(inOverlay(QStringLiteral("Reset")));
  // The whole state is compared, so anything a reset leaves behind fails here, not just leftover
  // media.
  QTRY_COMPARE(state(), initialEditorState);
  EXPECT_EQ(accessible(QStringLiteral("Start over")), nullptr);
}

TEST_F(EditorFlowTest, TheTotalDurationControlsStepBySizeAndOfferTheSoundtracksLength) {
  show("EditorView", kWide);
  // The step depends on the current total: from 59 "Longer" adds 1 and gives 60, but from 60
  // "Shorter" takes away 10 and gives 50. Up and down are thus not mirror images around 60.
  m_controller->setDuration(59);
  tap(accessible(QStringLiteral("Longer")));
  QTRY_COMPARE(state().durationSeconds, 60);
  tap(accessible(QStringLiteral("Shorter")));
  QTRY_COMPARE(state().durationSeconds, 50);

  willPick({tone("song.m4a", 3)});
  tap(accessible(QStringLiteral("Add audio")));
  // The length is read from a real sound file, so it arrives some time after the pick.
  QTRY_VERIFY_WITH_TIMEOUT(state().audioDurationSeconds.has_value(), 15000);
  QTRY_VERIFY(accessible(QStringLiteral("Use audio 3s")) != nullptr);
  EXPECT_EQ(textOf("audioTitle"), QStringLiteral("Audio Attached"));
  EXPECT_TRUE(textOf("audioLine").startsWith(QStringLiteral("3s \u00B7 ")));
  EXPECT_EQ(m_picker.lastExtensions(), (QStringList{"mp3", "m4a", "aac", "wav"}));
  tap(accessible(QStringLiteral("Remove audio")));
  QTRY_VERIFY(!state().audioPath.has_value());
}

TEST_F(EditorFlowTest, TypingTheTotalSetsTheWholeNumberAndKeepsTheCursor) {
  pickTimeline({photo("a.png"), photo("b.png")});
  // Tall enough that the whole preset card fits without scrolling.
  show("EditorView", QSize(1280, 1150));
  QQuickItem* field = accessible(QStringLiteral("Total seconds"));
  ASSERT_NE(field, nullptr);
  // The lengths go from two digits to one to three. Each key changes the total, and the field must
  // neither be rewritten nor lose focus in the middle of a number.
  for (const char* typed : {"25", "7", "120"}) {
    field->forceActiveFocus();
    QTest::keyClick(m_view->window(), Qt::Key_A, Qt::ControlModifier);
    typeText(m_view->window(), typed);
    const int seconds = QByteArray(typed).toInt();
    QTRY_COMPARE(state().totalDurationSeconds(), seconds);
    EXPECT_EQ(field->property("text").toString(), QString::fromLatin1(typed));
    EXPECT_TRUE(field->hasActiveFocus()) << typed;
  }
  // Not being edited any more, it follows the total again.
  tap(accessible(QStringLiteral("Longer")));
  QTRY_COMPARE(state().totalDurationSeconds(), 130);
  QTRY_COMPARE(field->property("text").toString(), QStringLiteral("130"));
  m_controller->setDuration(9);
  QTRY_COMPARE(field->property("text").toString(), QStringLiteral("9"));
}

// Switching the effect on a live preview restarts every effect clock with the new effect's
// timing: the styled item (a clip in the timeline) and both slots of the photo slideshow.
TEST_F(EditorFlowTest, SwitchingTheEffectRestartsEveryClockWithItsPeriod) {
  struct Step {
    const char* effect;
    bool running;
    int period;
  };
  // The period is compared only while the clock runs, so the 0 beside "None" is never checked. The
  // last three steps go straight from one running effect to another, without a stop in between.
  const Step steps[] = {{"None", false, 0}, {"Glow", true, 2000}, {"None", false, 0},
                        {"Shake", true, 600}, {"Float", true, 3000}, {"Glow", true, 2000}};
  for (const char* preview : {"styledMedia", "slideshowPreview"}) {
    m_view.reset();
    m_controller->reset();
    if (QByteArray(preview) == "styledMedia") pickTimeline({photo("a.png"), clip("c.mp4")});
    else pickTimeline({photo("a.png"), photo("b.png")});
    show("EditorView", kWide);
    QTRY_VERIFY(named(QString::fromLatin1(preview)) != nullptr);
    // Collected once and used for all the steps, which relies on the preview keeping the same
    // items when the effect changes.
    const QList<QQuickItem*> clocks = findItems(named(QString::fromLatin1(preview)), [](QQuickItem* item) {
      return item->objectName() == QStringLiteral("effectAnimator");
    });
    ASSERT_EQ(clocks.size(), QByteArray(preview) == "styledMedia" ? 1 : 2) << preview;
    for (const Step& step : steps) {
      tap(accessible(QString::fromLatin1(step.effect)));
      for (QQuickItem* clock : clocks) {
        QTRY_COMPARE(clock->property("clockRunning").toBool(), step.running);
        if (step.running) {
          // Between two running effects the wait above passes at once, so the new period must
          // already be set by then.
          EXPECT_EQ(clock->property("clockPeriod").toInt(), step.period) << preview << " " << step.effect;
        }
      }
    }
    // The last clock really moves.
    const double before = clocks.first()->property("t").toDouble();
    QTRY_VERIFY(clocks.first()->property("t").toDouble() != before);
  }
}

// A pick whose copy fails adds nothing, keeps no copies and says so; the timeline keeps what it
// had.
TEST_F(EditorFlowTest, APickThatCannotBeCopiedIsReportedAndAddsNothing) {
  ToastCenter toasts(nullptr);
  ProcessSingleton<ToastCenter>::setInstance(&toasts);
  QObject host;
  toasts.attachHost(&host);
  pickTimeline({photo("a.png")});
  show("EditorView", kWide);

  const QString media = m_dirs.applicationSupport() + QStringLiteral("/Kavendum Source Media/media");
  // Taken after the first pick, so it lists the copy of a.png. Only files are listed, so the
  // folder made below does not disturb the comparison.
  const QStringList before = QDir(media).entryList(QDir::Files);
  willPick({photo("b.png"), photo("c.png")});
  // A folder with the very name the copy of c.png would get makes that copy fail. It must be made
  // after willPick, which moves the clock that the name is built from. b.png comes first in the
  // pick, so the later listing also shows that no copy of it stays behind.
  ASSERT_TRUE(QDir().mkpath(media + QStringLiteral("/%1_c.png").arg(m_clock.nowMicroseconds())));
  tap(accessible(QStringLiteral("Add more")));
  QTRY_COMPARE(toasts.text(), QStringLiteral("Could not copy \u201Cc.png\u201D. Nothing was added."));
  EXPECT_EQ(state().media.size(), 1);
  EXPECT_EQ(QDir(media).entryList(QDir::Files), before);
  // The toast center is a local and is gone before the fixture takes down the view, so the shared
  // pointer is cleared first.
  ProcessSingleton<ToastCenter>::setInstance(nullptr);
}

TEST_F(EditorFlowTest, TheNarrowFlowLeadsThroughItsSteps) {
  show("EditorView", kNarrow);
  ASSERT_NE(named("mobileEditorFlow"), nullptr);
  EXPECT_EQ(accessible(QStringLiteral("Start over")), nullptr);
  EXPECT_FALSE(enabled(QStringLiteral("Create MP4")));
  EXPECT_NE(accessible(QStringLiteral("Add Soundtrack")), nullptr);
  EXPECT_NE(accessible(QStringLiteral("Choose Preset")), nullptr);

  tap(accessible(QStringLiteral("Preview frame")));
  EXPECT_EQ(routerTop(), QStringLiteral("/upload-media"));
  // Going back gives the next route check a fresh start. The window itself still shows the editor,
  // so its buttons can be tapped again.
  ProcessSingleton<Router>::instance()->pop();

  pickTimeline({photo("a.png"), photo("b.png")});
  QTRY_VERIFY(enabled(QStringLiteral("Create MP4")));
  tap(accessible(QStringLiteral("Choose Preset")));
  EXPECT_EQ(routerTop(), QStringLiteral("/choose-preset"));
  ProcessSingleton<Router>::instance()->pop();
  tap(accessible(QStringLiteral("Create MP4")));
  EXPECT_EQ(routerTop(), QStringLiteral("/pre-export-preview"));
}

}  // namespace
}  // namespace kav::test
