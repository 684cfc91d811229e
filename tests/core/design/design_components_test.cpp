/*
 * Loads small QML scenes, acts on them with clicks and key presses, and reads back properties,
 * geometry or grabbed pixels. Items are found by objectName or by accessible name. Actions in a
 * scene write to properties of its root item, which is how the tests see what a component
 * reported. Layout, images, animation and frames settle only while the event loop runs, so such
 * checks use the QTRY macros instead of reading once.
 */
#include "core/design/frame_shown_watcher.h"
#include "core/design/local_file_url.h"
#include "core/design/render_tile_grid.h"
#include "quick_fixture.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

namespace kav::test {
namespace {

TEST(GlowButton, WithoutActionLooksFlatAndIgnoresPresses) {
  // "disabled" leaves pressAction out and "busy" sets it to null, on two different button types;
  // both must end up in the same inactive look.
  QuickView view(R"(
    import QtQuick
    import Kavendum.Design
    Column {
      width: 300
      property int presses: 0
      KavendumGlowButton { objectName: "enabled"; width: 300; text: "Export"; iconName: "movie"; pressAction: () => parent.presses++ }
      KavendumGlowButton { objectName: "disabled"; width: 300; text: "Save"; iconName: "save" }
      KavendumPrimaryButton { objectName: "busy"; width: 300; text: "Exporting…"; pressAction: null }
    })");
  QQuickItem* root = view.root();
  for (const char* name : {"disabled", "busy"}) {
    QQuickItem* button = view.named(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr);
    // The string form of the signal is needed because clicked is not a member of QQuickItem, the
    // only type known here.
    QSignalSpy clicks(button, SIGNAL(clicked()));
    click(button);
    EXPECT_EQ(clicks.count(), 0) << name;
    EXPECT_FALSE(button->property("glowVisible").toBool()) << name;
    EXPECT_TRUE(byObjectName(button, QStringLiteral("disabledFill"))->isVisible()) << name;
    EXPECT_EQ(byObjectName(button, QStringLiteral("label"))->property("color").value<QColor>(), QColor(0xB6, 0xB0, 0xC8));
  }
  QQuickItem* enabled = view.named(QStringLiteral("enabled"));
  EXPECT_TRUE(enabled->property("glowVisible").toBool());
  EXPECT_EQ(enabled->height(), 52);
  click(enabled);
  EXPECT_EQ(root->property("presses").toInt(), 1);
  EXPECT_EQ(view.accessible(QStringLiteral("Export")), enabled);
}

// Frames are told on the watcher's own thread, and no longer once the window is taken away.
TEST(FrameShownWatcher, TellsShownFramesOnItsThreadUntilTheWindowGoes) {
  QuickView view("import QtQuick\nRectangle { width: 100; height: 100; color: \"teal\" }\n");
  FrameShownWatcher watcher;
  bool onItsThread = true;
  int shown = 0;
  // Without a context object the lambda runs directly on whichever thread emits, so currentThread
  // shows where the signal really came from. A context object would let Qt queue the call over and
  // hide a wrong thread.
  QObject::connect(&watcher, &FrameShownWatcher::frameShown, [&] {
    // Once false it stays false, so a single frame told on the wrong thread fails the test.
    onItsThread = onItsThread && QThread::currentThread() == watcher.thread();
    ++shown;
  });
  watcher.setWindow(view.window());
  view.window()->update();
  QTRY_VERIFY(shown > 0);
  EXPECT_TRUE(onItsThread);

  watcher.setWindow(nullptr);
  QCoreApplication::processEvents();  // what was told before it let go
  const int before = shown;
  // The colour change forces a new frame; without it there might be nothing for the watcher to
  // miss.
  view.root()->setProperty("color", QColor(Qt::red));
  QSignalSpy swapped(view.window(), &QQuickWindow::frameSwapped);
  // The window's own signal proves that a frame was shown. The events processed after it would
  // deliver any late call to the watcher's listeners before the count is compared.
  QTRY_VERIFY(!swapped.isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(shown, before);
}

TEST(TileGrid, LaysTilesTwoPerRowWithTheTallerHeight) {
  QuickView view(R"(
    import QtQuick
    import Kavendum.Design
    Item {
      width: 408
      RenderTileGrid { objectName: "empty"; width: 408 }
      RenderTileGrid {
        objectName: "three"; width: 408
        Rectangle { objectName: "a"; implicitHeight: 40 }
        Rectangle { objectName: "b"; implicitHeight: 70 }
        Rectangle { objectName: "c"; implicitHeight: 30 }
      }
    })");
  auto* empty = qobject_cast<RenderTileGrid*>(view.named(QStringLiteral("empty")));
  auto* three = qobject_cast<RenderTileGrid*>(view.named(QStringLiteral("three")));
  ASSERT_TRUE(empty && three);
  // Laying out by hand makes the geometry readable at once, without waiting for a frame.
  empty->relayout();
  three->relayout();
  EXPECT_EQ(empty->rowCount(), 0);
  EXPECT_EQ(empty->implicitHeight(), 0);

  EXPECT_EQ(three->rowCount(), 2);
  QQuickItem* a = view.named(QStringLiteral("a"));
  QQuickItem* b = view.named(QStringLiteral("b"));
  QQuickItem* c = view.named(QStringLiteral("c"));
  // With 408 px and a gap of 8, each tile is (408 - 8) / 2 = 200 wide, so the second one starts at
  // 208. The first row takes the larger of 40 and 70.
  EXPECT_EQ(a->position(), QPointF(0, 0));
  EXPECT_EQ(b->position(), QPointF(208, 0));
  EXPECT_EQ(a->size(), QSizeF(200, 70));
  EXPECT_EQ(b->size(), QSizeF(200, 70));
  // The second row starts at 70 + 8 = 78. A tile alone in its row keeps the half width, and the
  // total height is 78 + 30 = 108.
  EXPECT_EQ(c->position(), QPointF(0, 78));
  EXPECT_EQ(c->size(), QSizeF(200, 30));
  EXPECT_EQ(three->implicitHeight(), 108);  // no gap after the last row
}

TEST(TileGrid, SelectAndFormatTilesReportTapsAndShowTheirSelection) {
  QuickView view(R"(
    import QtQuick
    import Kavendum.Design
    Item {
      width: 408
      property int taps: 0
      RenderTileGrid {
        width: 408
        RenderSelectTile { objectName: "select"; title: "Fit"; subtitle: "Letterbox"; selected: true; tapAction: () => parent.parent.taps++ }
        RenderFormatTile { objectName: "format"; title: "Vertical 9:16 for reels and stories everywhere"; subtitle: "1080×1920 portrait output for phones" }
      }
    })");
  QQuickItem* select = view.named(QStringLiteral("select"));
  QQuickItem* format = view.named(QStringLiteral("format"));
  // The heights are not set until the grid has laid out its tiles, so this waits for the first
  // layout.
  QTRY_VERIFY(select->height() > 0);
  EXPECT_EQ(select->height(), format->height());
  // Wrapping texts make the format tile the taller one; the select tile is stretched to match.
  EXPECT_GT(format->implicitHeight(), select->implicitHeight());
  click(select);
  EXPECT_EQ(view.root()->property("taps").toInt(), 1);
  EXPECT_TRUE(byObjectName(select, QStringLiteral("checkBox"))->property("color").value<QColor>() == QColor(0x8B, 0x5C, 0xF6));
}

TEST(PillSegmented, MarksOnlyAnInRangeIndexAndReportsEveryTap) {
  QuickView view(R"(
    import QtQuick
    import Kavendum.Design
    Item {
      width: 420
      property var reported: []
      RenderPillSegmented {
        objectName: "pills"; width: 420
        options: ["Keep", "Mute", "Replace"]
        selectedIndex: 7
        changeAction: index => parent.reported = parent.reported.concat([index])
      }
    })");
  QQuickItem* pills = view.named(QStringLiteral("pills"));
  auto chipChecked = [&](const char* label) {
    return byAccessibleName(pills, QString::fromLatin1(label))->property("selected").toBool();
  };
  // Index 7 lies outside the three options, so no chip is marked; it is not clamped to the last
  // one.
  EXPECT_FALSE(chipChecked("Keep"));
  EXPECT_FALSE(chipChecked("Mute"));
  EXPECT_FALSE(chipChecked("Replace"));

  pills->setProperty("selectedIndex", 1);
  EXPECT_TRUE(chipChecked("Mute"));
  EXPECT_FALSE(chipChecked("Keep"));
  QQuickItem* keep = byAccessibleName(pills, QStringLiteral("Keep"));
  QQuickItem* replace = byAccessibleName(pills, QStringLiteral("Replace"));
  // The chips share the width evenly, whatever the length of their labels.
  EXPECT_EQ(keep->width(), replace->width());
  EXPECT_EQ(keep->height(), 44);

  click(replace);
  click(byAccessibleName(pills, QStringLiteral("Mute")));
  // "Mute" is already selected when it is tapped, yet the tap is reported as well: first 2, then
  // 1.
  EXPECT_EQ(view.root()->property("reported").toList(), (QVariantList{2, 1}));
  // The caller owns the selection.
  EXPECT_EQ(pills->property("selectedIndex").toInt(), 1);
}

class SecondsField : public ::testing::Test {
 protected:
  // The scene closes the loop a real caller has: a reported number is written to held, which feeds
  // value again. Typing therefore also tests how the field treats its own number coming back.
  SecondsField()
      : m_view(R"(
          import QtQuick
          import Kavendum.Design
          Item {
            width: 300; height: 120
            property var reported: []
            property int held: 5
            SecondsInputField {
              objectName: "field"; width: 260; y: 20
              value: parent.held
              changeAction: seconds => { parent.reported = parent.reported.concat([seconds]); parent.held = seconds }
            }
          })") {
    m_field = m_view.named(QStringLiteral("field"));
    m_field->forceActiveFocus();
    // Selecting everything makes the first typed character replace the "5" instead of being added
    // to it.
    QTest::keyClick(m_view.window(), Qt::Key_A, Qt::ControlModifier);
  }
  QVariantList reported() const { return m_view.root()->property("reported").toList(); }
  QString text() const { return m_field->property("text").toString(); }

  QuickView m_view;
  QQuickItem* m_field = nullptr;
};

TEST_F(SecondsField, ZeroReportsTheMinimumButKeepsShowingZero) {
  EXPECT_EQ(text(), QStringLiteral("5"));
  typeText(m_view.window(), "0");
  // Typing 0 reports 1, and held becomes 1 and returns as the value. The text must still stay "0",
  // or the field would rewrite what the user is typing.
  EXPECT_EQ(reported(), (QVariantList{1}));
  EXPECT_EQ(m_view.root()->property("held").toInt(), 1);
  EXPECT_EQ(text(), QStringLiteral("0"));
}

TEST_F(SecondsField, EmptyReportsNothingAndLettersAreDropped) {
  // The whole text is selected, so one Backspace empties the field. An empty field has no number
  // to report, and the parent keeps its 5.
  QTest::keyClick(m_view.window(), Qt::Key_Backspace);
  EXPECT_EQ(text(), QString());
  typeText(m_view.window(), "abc");
  EXPECT_EQ(text(), QString());
  EXPECT_TRUE(reported().isEmpty());
  typeText(m_view.window(), "1a2");
  EXPECT_EQ(text(), QStringLiteral("12"));
  // The "1" reports 1, the "a" is dropped without a report, and the "2" makes the text "12" and
  // reports 12.
  EXPECT_EQ(reported(), (QVariantList{1, 12}));
}

TEST_F(SecondsField, FollowsAValueChangedByTheParent) {
  // A change from outside replaces the text even while the field has focus, and it is not reported
  // back as if the user had typed it.
  m_view.root()->setProperty("held", 9);
  EXPECT_EQ(text(), QStringLiteral("9"));
  QTest::keyClick(m_view.window(), Qt::Key_Return);
  EXPECT_FALSE(m_field->hasActiveFocus());
  EXPECT_TRUE(reported().isEmpty());
}

TEST_F(SecondsField, ChipsAfterTypingAlwaysShowTheChosenValue) {
  typeText(m_view.window(), "30");
  EXPECT_EQ(text(), QStringLiteral("30"));
  // Chips set the value from outside, as the callers' duration chips do.
  for (int chip : {10, 30, 30, 5}) {
    m_view.root()->setProperty("held", chip);
    EXPECT_EQ(text(), QString::number(chip)) << "after the " << chip << " s chip";
  }
  typeText(m_view.window(), "0");
  // After the last chip the text is "5" with the cursor behind it, so typing 0 gives "50". The
  // next outside value has to replace that too.
  EXPECT_EQ(text(), QStringLiteral("50"));
  m_view.root()->setProperty("held", 30);
  EXPECT_EQ(text(), QStringLiteral("30"));
}

// Folder names with "#", "?" or "%" are ordinary on a desktop.
TEST(LocalFileUrl, ImagesLoadFromFoldersWithUrlCharacters) {
  QTemporaryDir root;
  // Pasted unescaped into a URL, "#" would start the fragment and "?" the query, while "%41" would
  // decode to "A" and point to another folder.
  for (const char* folder : {"50% off", "take #2", "why?", "%41 plain"}) {
    const QString dir = root.path() + QLatin1Char('/') + QString::fromUtf8(folder);
    ASSERT_TRUE(QDir().mkpath(dir));
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir + QStringLiteral("/a.png")));
    QuickView view("import QtQuick\nimport Kavendum.Design\nImage { property string path; source: LocalFileUrl.of(path) }\n");
    // The path is set after loading, so the source binding has to work first with an empty path
    // and then again with the real one.
    view.root()->setProperty("path", dir + QStringLiteral("/a.png"));
    QTRY_COMPARE(view.root()->property("status").toInt(), 1);  // Image.Ready
    // The size matches the 8 by 6 image written above, so it was this file that loaded.
    EXPECT_EQ(view.root()->property("sourceSize").toSize(), QSize(8, 6)) << folder;
  }
  // An empty path must give an empty URL, not one that points to a folder.
  EXPECT_EQ(LocalFileUrl::of(QString()), QUrl());
}

// Black and white stripes 4 px wide as the window background: a card over them frosts the
// background's one shared blurred copy into an even grey, where an unfrosted card (one with no
// frame offering a copy) lets every stripe through its translucent fill. The frost follows the
// card when it moves.
TEST(GlassCard, FrostsTheWindowBackgroundsSharedBlurredCopy) {
  QuickView view(R"(
    import QtQuick
    import Kavendum.Design
    Item {
      WindowBackground {
        id: background
        anchors.fill: parent
        Row {
          anchors.fill: parent
          Repeater { model: 100; Rectangle { width: 4; height: 320; color: index % 2 ? "white" : "black" } }
        }
      }
      Item {
        // The frame that offers the background's copy to the cards inside it.
        property Item glassBackdrop: background.glassBackdrop
        anchors.fill: parent
        KavendumGlassCard { objectName: "card"; x: 40; y: 40; width: 240; height: 100 }
      }
      // Outside that frame nothing is offered: this card stays clear.
      KavendumGlassCard { objectName: "clear"; x: 40; y: 200; width: 240; height: 100 }
    })",
                 QSize(400, 320));
  QQuickItem* card = view.named(QStringLiteral("card"));
  QQuickItem* clear = view.named(QStringLiteral("clear"));
  ASSERT_TRUE(card && clear);
  // The frame's offer reaches the card through its glassBackdrop property. The second card has no
  // such item around it, so its source stays null.
  QTRY_VERIFY(card->property("frostSource").value<QQuickItem*>() != nullptr);
  EXPECT_EQ(clear->property("frostSource").value<QQuickItem*>(), nullptr);
  // Measures the contrast along one pixel row: the lightest grey minus the darkest. Sharp black
  // and white stripes come near 255, an even blur near 0. Each call grabs a new picture, so
  // retrying it can wait for the blur to be drawn.
  const auto spread = [&](int y, int from, int to) {
    const QImage shot = view.window()->grabWindow();
    int low = 255, high = 0;
    for (int x = from; x < to; ++x) {
      const int grey = qGray(shot.pixel(x, y));
      low = std::min(low, grey);
      high = std::max(high, grey);
    }
    return high - low;
  };
  // Row 90 and columns 80 to 240 lie well inside the card, which covers x 40 to 280 and y 40 to
  // 140, so its border and edges are not measured.
  QTRY_VERIFY(spread(90, 80, 240) < 24);
  // The unfrosted card and the background beside the cards show the stripes.
  EXPECT_GT(spread(250, 80, 240), 60);
  // Row 160 runs between the two cards, where the stripes are bare. It shows that the low value
  // above comes from the frost and not from a blank background.
  EXPECT_GT(spread(160, 80, 240), 200);

  // Moved, the card takes its frost from where it now lies.
  card->setX(120);
  QTRY_COMPARE(card->property("frostRect").toRectF(), QRectF(120, 40, 240, 100));
  // The card now covers x 120 to 360, so the measured columns move with it to stay inside.
  QTRY_VERIFY(spread(90, 160, 320) < 24);
}

TEST(GlassCard, BorderShowsTheSelectionAndTapsRunTheAction) {
  QuickView view(R"(
    import QtQuick
    import Kavendum.Design
    Column {
      property int taps: 0
      KavendumGlassCard { objectName: "plain"; width: 200; Text { text: "Plain" } }
      KavendumGlassCard { objectName: "chosen"; width: 200; selected: true; accessibleName: "Chosen"; tapAction: () => parent.taps++; Text { text: "Chosen" } }
      KavendumGlowCard { objectName: "glow"; width: 200; Text { text: "Glow" } }
      KavendumStepBadge { objectName: "badge"; label: "Step 3" }
      KavendumMark { objectName: "mark"; size: 72 }
    })");
  QQuickItem* plain = view.named(QStringLiteral("plain"));
  QQuickItem* chosen = view.named(QStringLiteral("chosen"));
  EXPECT_EQ(plain->property("borderWidth").toReal(), 1);
  // The first byte is the alpha: 0x2E is 46 of 255, a white border of about 18 percent opacity.
  EXPECT_EQ(plain->property("borderColor").value<QColor>(), QColor::fromRgba(0x2EFFFFFF));
  EXPECT_EQ(chosen->property("borderWidth").toReal(), 2);
  EXPECT_EQ(chosen->property("borderColor").value<QColor>(), QColor(0xEA, 0xDD, 0xFF));
  click(view.accessible(QStringLiteral("Chosen")));
  EXPECT_EQ(view.root()->property("taps").toInt(), 1);

  // The pulses run: their eased values move within 0..1.
  QQuickItem* glow = view.named(QStringLiteral("glow"));
  // The wait shows that the animation has left its start; a pulse that stands still at 0 would
  // time out.
  QTRY_VERIFY(glow->property("pulseValue").toReal() > 0.05);
  EXPECT_LE(glow->property("pulseValue").toReal(), 1.0);

  // Looked up by accessible name rather than objectName, which also checks that the mark has a
  // name for screen readers.
  QQuickItem* mark = view.accessible(QStringLiteral("Kavendum"));
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->width(), 72);
  QTRY_COMPARE(mark->property("status").toInt(), 1);  // Image.Ready: the logo asset loads
}

// Labels of weight 800 get a real ExtraBold face, not Bold or Black drawn in its place.
TEST(Fonts, EveryWeightTheScreensUseHasItsOwnFace) {
  // The faces have to be registered before a font is resolved; otherwise the family lookup would
  // fall back to a system font.
  fonts::loadAll();
  const struct {
    QFont::Weight weight;
    const char* style;
  } cases[] = {{QFont::Normal, "Regular"}, {QFont::Medium, "Medium"}, {QFont::DemiBold, "SemiBold"},
               {QFont::Bold, "Bold"},      {QFont::ExtraBold, "ExtraBold"}, {QFont::Black, "Black"}};
  for (const auto& face : cases) {
    QFont font(QStringLiteral("Geist"));
    font.setWeight(face.weight);
    // QFontInfo describes the face that was actually matched, not the one asked for. If ExtraBold
    // were missing, the font would still report its requested weight, but the style name here
    // would be that of a neighbouring face.
    const QFontInfo info(font);
    EXPECT_EQ(info.family(), QStringLiteral("Geist")) << face.style;
    EXPECT_EQ(info.styleName(), QLatin1String(face.style)) << face.style;
  }
}

}  // namespace
}  // namespace kav::test
