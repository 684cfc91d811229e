// The loop-images tab as a user drives it: real QML in a real window, a fake file dialog, real
// ffmpeg on tiny pictures and the library over real SQLite.
#include "core/design/quick_fixture.h"
#include "features/loop_images/loop_images_fixture.h"

#include <QElapsedTimer>
#include <QQuickView>
#include <algorithm>

namespace kav::test {
namespace {

// Polls every 20 ms, and qWait runs the event loop in between, so the window and the controller
// can make progress. The condition is tested before the clock, so one that turns true during the
// last pause still counts; false means the time ran out.
template <typename Condition>
bool waitUntil(Condition condition, int timeoutMs = 60'000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > timeoutMs) return false;
    QTest::qWait(20);
  }
  return true;
}

class LoopImagesViewTest : public LoopImagesFixture {
 protected:
  LoopImagesViewTest() {
    prepareQuick();
    // Registered before show() loads the QML, so the view works on the same controller whose state
    // the tests read.
    ProcessSingleton<LoopImagesController>::setInstance(&m_controller);
  }
  ~LoopImagesViewTest() override {
    // The view goes first, while the controller it uses is still registered and alive. Clearing
    // the instance afterwards keeps the next test from finding a controller that is gone.
    m_view.reset();
    ProcessSingleton<LoopImagesController>::setInstance(nullptr);
  }

  void show(QSize size) {
    m_view = std::make_unique<QQuickView>();
    // The root item follows the window, so the size passed in decides the layout: 1280 wide shows
    // a separate settings column, 412 wide one scrolling page.
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->resize(size);
    m_view->setSource(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Kavendum/LoopImages/qml/LoopImagesView.qml")));
    ASSERT_EQ(m_view->status(), QQuickView::Ready) << qPrintable(m_view->errors().value(0).toString());
    m_view->show();
    // Clicks and keys are sent to this window, so it has to be on screen before a test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
  }

  QQuickItem* find(const QString& name) { return byAccessibleName(m_view->rootObject(), name); }
  bool shows(const QString& name) { return waitUntil([&] { return find(name) != nullptr; }, 5'000); }
  // Counts visible items only, so a badge that exists in the tree but is hidden does not add to
  // the result.
  int countShown(const QString& name) {
    return static_cast<int>(findItems(m_view->rootObject(), [&](QQuickItem* item) {
                              return item->isVisible() && accessibleName(item) == name;
                            }).size());
  }
  // A missing item gives an empty string, so this can be polled before the item exists.
  QString textOf(const QString& objectName) {
    QQuickItem* item = byObjectName(m_view->rootObject(), objectName);
    return item ? item->property("text").toString() : QString();
  }
  // Scrolls the narrow page so the control is in the window, then clicks it.
  void press(const QString& name) {
    ASSERT_TRUE(shows(name)) << name.toStdString();
    QQuickItem* control = find(name);
    if (QQuickItem* page = byObjectName(m_view->rootObject(), QStringLiteral("pageScroller"))) {
      auto* content = page->property("contentItem").value<QQuickItem*>();
      // Measured inside the scrolled content, so the result does not depend on how far the page is
      // scrolled already.
      const qreal top = control->mapToItem(content, QPointF(0, 0)).y();
      const qreal maxY = std::max<qreal>(0, page->property("contentHeight").toReal() - page->height());
      // Puts the top of the control half way down the page, within the scroll range. With a page
      // 892 high, content of 2000 and a control at 1500, that is 1500 - 446 = 1054, below the
      // limit of 1108. The limit itself is kept at 0 or more, because clamp needs its bounds in
      // order when the content is shorter than the page.
      page->setProperty("contentY", std::clamp<qreal>(top - page->height() / 2, 0, maxY));
      // Lets the scene settle at the new position before the click is aimed.
      QTest::qWait(50);
    }
    click(control);
  }

  // Empty until show() is called; the helpers above read it without a check, so show() comes first
  // in a test.
  std::unique_ptr<QQuickView> m_view;
};

TEST_F(LoopImagesViewTest, AddRenderAndFindTheVideosInTheLibrary) {
  awaitTask(m_gallery.ready());
  show({1280, 800});
  EXPECT_NE(byObjectName(m_view->rootObject(), QStringLiteral("settingsScroller")), nullptr);
  EXPECT_TRUE(shows(QStringLiteral("0/30 images")));
  EXPECT_NE(find(QStringLiteral("Add images")), nullptr);
  EXPECT_EQ(find(QStringLiteral("Clear")), nullptr);

  // A picture, a file no decoder reads, and a second picture; the cancelled pick adds nothing.
  m_picker.willPick({});
  press(QStringLiteral("Drop images or click to add"));
  // The dialog did open, so the list is empty because the pick was cancelled and not because the
  // click missed.
  EXPECT_EQ(m_picker.pickCount(), 1);
  const QString first = image(QStringLiteral("first.png"));
  const QString broken = notAVideo(QStringLiteral("broken.png"));
  const QString second = image(QStringLiteral("second.jpg"), Qt::darkMagenta);
  m_picker.willPick({first, broken, second});
  press(QStringLiteral("Drop images or click to add"));
  ASSERT_TRUE(shows(QStringLiteral("Convert 3 images")));
  // The cards may appear a little after the button text, so their badges are polled.
  QTRY_COMPARE(countShown(QStringLiteral("Ready")), 3);
  EXPECT_NE(find(QStringLiteral("3/30 images")), nullptr);
  EXPECT_NE(find(QStringLiteral("Add more")), nullptr);

  // Square at 720p, one second each: typed into the duration field.
  press(QStringLiteral("Square"));
  press(QStringLiteral("720p"));
  // Thirteen characters cover the size, the two spaces, the dot and the space after it. The
  // estimate that follows is left out.
  EXPECT_EQ(textOf(QStringLiteral("estimateLine")).left(13), QString::fromUtf8("720 × 720  · "));
  QQuickItem* seconds = find(QStringLiteral("Duration"));
  ASSERT_NE(seconds, nullptr);
  click(seconds);
  // Selects the old text, so the typed digit replaces it instead of joining it.
  QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
  typeText(m_view.get(), "1");
  ASSERT_TRUE(waitUntil([&] { return textOf(QStringLiteral("durationFigure")) == QStringLiteral("1 s"); }, 5'000));
  EXPECT_EQ(m_controller.state().durationSeconds, 1);
  // The second field follows the value set elsewhere.
  QQuickItem* secondsField = byObjectName(m_view->rootObject(), QStringLiteral("secondsField"));
  ASSERT_NE(secondsField, nullptr);
  EXPECT_EQ(secondsField->property("text").toString(), QStringLiteral("1"));

  press(QStringLiteral("Convert 3 images"));
  // The run starts inside the click, so the busy texts and the hidden Remove buttons can be
  // checked at once.
  EXPECT_TRUE(m_controller.state().isRunning);
  EXPECT_NE(find(QString::fromUtf8("Converting…")), nullptr);
  EXPECT_EQ(find(QStringLiteral("Remove first.png")), nullptr);
  ASSERT_TRUE(waitUntil([&] { return !m_controller.state().isRunning; }));

  // The broken file failed and the batch went on.
  ASSERT_TRUE(shows(QStringLiteral("Done")));
  EXPECT_EQ(countShown(QStringLiteral("Done")), 2);
  EXPECT_EQ(countShown(QStringLiteral("Failed")), 1);
  EXPECT_EQ(textOf(QStringLiteral("doneLine")), QStringLiteral("2 of 3 saved to Library"));
  EXPECT_NE(find(QStringLiteral("Share first.png")), nullptr);
  EXPECT_NE(find(QStringLiteral("Share second.jpg")), nullptr);
  // Sharing is offered for finished videos only, while Remove comes back for the cards once the
  // batch has ended.
  EXPECT_EQ(find(QStringLiteral("Share broken.png")), nullptr);
  EXPECT_NE(find(QStringLiteral("Remove first.png")), nullptr);

  const QList<LocalExportRecord> records = libraryRecords();
  // The failed picture leaves no record: only the two videos that were made reach the library.
  ASSERT_EQ(records.size(), 2);
  for (const LocalExportRecord& record : records) {
    // The record keeps the size's label, not its id "square".
    EXPECT_EQ(record.preset, QStringLiteral("Square"));
    EXPECT_EQ(record.width, 720);
    EXPECT_EQ(record.height, 720);
    EXPECT_TRUE(QFile::exists(record.outputPath));
  }

  press(QStringLiteral("Remove broken.png"));
  ASSERT_TRUE(shows(QStringLiteral("Convert 2 images")));
  press(QStringLiteral("Clear"));
  EXPECT_TRUE(shows(QStringLiteral("Drop images or click to add")));
  EXPECT_TRUE(m_controller.state().items.isEmpty());
}

// Material upper-cases a button's text; an icon ligature must keep its case or the button reads
// "REMOVE" and "ADD" instead of showing − and +.
TEST_F(LoopImagesViewTest, IconButtonsKeepTheirLigaturesCase) {
  show(QSize(1280, 800));
  const auto iconButtons = findItems(m_view->rootObject(), [](QQuickItem* item) {
    return item->inherits("QQuickAbstractButton") && item->property("font").value<QFont>().family().startsWith(u"Material Icons");
  });
  ASSERT_GE(iconButtons.size(), 2u);
  for (QQuickItem* button : iconButtons)
    EXPECT_EQ(button->property("font").value<QFont>().capitalization(), QFont::MixedCase)
        << accessibleName(button).toStdString();
}

TEST_F(LoopImagesViewTest, NarrowWindowShowsOneScrollingPage) {
  // The items are added before the window exists, so the view has to build its cards from the
  // state it finds.
  m_controller.addPaths({image(QStringLiteral("a.png")), image(QStringLiteral("b.png")), image(QStringLiteral("c.png"))});
  show({412, 892});
  ASSERT_NE(byObjectName(m_view->rootObject(), QStringLiteral("pageScroller")), nullptr);
  EXPECT_EQ(byObjectName(m_view->rootObject(), QStringLiteral("settingsScroller")), nullptr);

  // The images follow the settings, below the last step card.
  QQuickItem* mode = find(QStringLiteral("Fill"));
  QQuickItem* grid = byObjectName(m_view->rootObject(), QStringLiteral("imageGrid"));
  ASSERT_NE(mode, nullptr);
  ASSERT_NE(grid, nullptr);
  // Scene coordinates make the two comparable although they sit in different parents.
  EXPECT_GT(grid->mapToScene({0, 0}).y(), mode->mapToScene({0, 0}).y());
  // The whole grid is laid out in the page: no scrolling of its own.
  EXPECT_FALSE(grid->property("interactive").toBool());
  // A grid at least as high as its content has its cards laid out in full, and the page alone
  // scrolls.
  EXPECT_GE(grid->height(), grid->property("contentHeight").toReal());

  press(QStringLiteral("Longer"));
  // The default is 10 seconds and the step below 60 is 1. After the "1 min" preset the same button
  // adds 10, which gives 70.
  EXPECT_EQ(m_controller.state().durationSeconds, 11);
  press(QStringLiteral("1 min"));
  press(QStringLiteral("Longer"));
  EXPECT_EQ(m_controller.state().durationSeconds, 70);
  EXPECT_EQ(textOf(QStringLiteral("durationFigure")), QStringLiteral("70 s"));
  press(QStringLiteral("Fit"));
  EXPECT_EQ(m_controller.state().resizeMode, ResizeMode::fit);

  // Typing several digits in the seconds field: each edit applies, and the field keeps the
  // user's text (it is not rebuilt under the cursor).
  press(QStringLiteral("Seconds for each output"));
  QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
  typeText(m_view.get(), "125");
  // Read without waiting: the value is applied while typing. The text passes through 1, 12 and
  // 125, and writing each value back to the field must not disturb the digits still to come.
  EXPECT_EQ(m_controller.state().durationSeconds, 125);
  QQuickItem* secondsField = byObjectName(m_view->rootObject(), QStringLiteral("secondsField"));
  ASSERT_NE(secondsField, nullptr);
  EXPECT_EQ(secondsField->property("text").toString(), QStringLiteral("125"));
  EXPECT_EQ(textOf(QStringLiteral("durationFigure")), QStringLiteral("125 s"));
}

}  // namespace
}  // namespace kav::test
