// The convert tab as a user drives it: real QML in a real window, fake pickers, real files.
#include "core/design/font_registry.h"
#include "features/convert/convert_controller.h"
#include "support/fake_clock.h"
#include "support/fake_file_picker.h"
#include "support/fake_folder_picker.h"
#include "support/temp_app_directories.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace kav {
namespace {

using namespace test;

// Depth-first search that tests an item before its children, so the outermost match wins. A hidden
// item ends the search of its whole branch, so nullptr means "not shown" as much as "not there";
// the tests rely on that when they expect a control to be absent.
QQuickItem* findAccessible(QQuickItem* item, const QString& name) {
  if (!item || !item->isVisible()) return nullptr;
  // The attached Accessible.name resolves only through the imports of a QML context, and items not
  // created from QML have none. Those are skipped, but their children are still searched.
  if (QQmlContext* context = qmlContext(item)) {
    QQmlProperty property(item, QStringLiteral("Accessible.name"), context);
    if (property.isValid() && property.read().toString() == name) return item;
  }
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = findAccessible(child, name)) return found;
  return nullptr;
}

// Keeps this thread's event loop turning for at least the given time, so timers, animations and
// queued results get delivered; the short sleep keeps the loop from using a full core.
void spin(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
}

// The condition is tested before the clock, so one that already holds returns without processing
// an event. It runs again after every 10 ms spin and should therefore have no side effects.
template <typename Condition>
bool waitFor(Condition condition, int timeoutMs = 20'000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > timeoutMs) return false;
    spin(10);
  }
  return true;
}

class ConvertViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fonts::loadAll();
    // Set before the source loads, so bindings evaluated during loading already meet this
    // fixture's controller.
    ProcessSingleton<ConvertController>::setInstance(&m_controller);
    m_view.setResizeMode(QQuickView::SizeRootObjectToView);
    m_view.setSource(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Kavendum/Convert/qml/ConvertView.qml")));
    ASSERT_EQ(m_view.status(), QQuickView::Ready) << qPrintable(m_view.errors().value(0).toString());
    m_view.resize(1280, 800);
    m_view.show();
    spin(100);
  }
  // The registered pointer leads to a member of this fixture, so it is cleared before the fixture
  // is destroyed.
  void TearDown() override { ProcessSingleton<ConvertController>::setInstance(nullptr); }

  QQuickItem* find(const QString& name) { return findAccessible(m_view.rootObject(), name); }

  // True means that the item appeared within 5 s and that both events were sent, not that anything
  // reacted. Callers check the effect themselves.
  bool click(const QString& name) {
    if (!waitFor([&] { return find(name) != nullptr; }, 5'000)) return false;
    // Cannot be null here: waitFor returns straight after the successful check, with no events
    // processed in between.
    QQuickItem* item = find(name);
    const QPointF point = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QMouseEvent press(QEvent::MouseButtonPress, point, m_view.mapToGlobal(point), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&m_view, &press);
    // The buttons argument is the state after the event, hence NoButton on release where the press
    // has LeftButton.
    QMouseEvent release(QEvent::MouseButtonRelease, point, m_view.mapToGlobal(point), Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(&m_view, &release);
    spin(50);
    return true;
  }

  // A hidden bar counts as empty, so a message left over from earlier cannot satisfy a wait.
  QString snackText() {
    auto* snack = m_view.rootObject()->findChild<QObject*>(QStringLiteral("convertSnackBar"));
    return snack && snack->property("visible").toBool() ? snack->property("message").toString() : QString();
  }

  QString image(const QString& name) {
    const QString path = QDir(m_sources.path()).filePath(name);
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.save(path, "png");
    return path;
  }

  // Members are destroyed in reverse order: the view and its QML go first, then the controller,
  // then the fakes and folders it was built from. Keep the view last.
  QTemporaryDir m_sources;
  TempAppDirectories m_dirs;
  FakeClock m_clock;
  FakeFilePicker m_files;
  FakeFolderPicker m_folders;
  ConvertController m_controller{m_files, m_folders, m_dirs, m_clock};
  QQuickView m_view;
};

TEST_F(ConvertViewTest, PickChooseFormatRemoveAndClear) {
  EXPECT_EQ(find(QStringLiteral("Clear")), nullptr);
  // No conversion is started in this test, so these paths are only listed and compared.
  m_files.willPick({QStringLiteral("/photos/My photo (1).HEIC"), QStringLiteral("/photos/b.webp"), QStringLiteral("/photos/c.gif")});
  ASSERT_TRUE(click(QStringLiteral("Select images")));
  EXPECT_EQ(m_files.pickCount(), 1);
  // The button's name carries both count and format: three picks give "Convert 3 to JPEG";
  // choosing PNG and removing one gives "Convert 2 to PNG" below.
  ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("Convert 3 to JPEG")) != nullptr; }));
  EXPECT_NE(find(QStringLiteral("Add more images")), nullptr);

  ASSERT_TRUE(click(QStringLiteral("PNG")));
  EXPECT_EQ(m_controller.state().format, ConvertFormat::png);
  ASSERT_TRUE(click(QStringLiteral("Remove b.webp")));
  EXPECT_EQ(m_controller.state().paths, (QStringList{"/photos/My photo (1).HEIC", "/photos/c.gif"}));
  EXPECT_NE(find(QStringLiteral("Convert 2 to PNG")), nullptr);

  m_folders.willPick(QStringLiteral("/home/ana/Out/"));
  ASSERT_TRUE(click(QStringLiteral("Export to Default location")));
  ASSERT_TRUE(waitFor([&] { return find(QStringLiteral("Export to /home/ana/Out/")) != nullptr; }));
  ASSERT_TRUE(click(QStringLiteral("Use default location")));
  EXPECT_FALSE(m_controller.state().hasOutputDir());

  ASSERT_TRUE(click(QStringLiteral("Clear")));
  EXPECT_EQ(m_controller.state(), ConvertState{});
  EXPECT_NE(find(QStringLiteral("Select images")), nullptr);
}

TEST_F(ConvertViewTest, RunShowsTheOutcomeInASnackMessage) {
  // Two files are written and gone.heic never is, which gives the run its 2 converted and 1
  // failed.
  m_controller.addPaths({image(QStringLiteral("one.png")), image(QStringLiteral("two.png")),
                         QDir(m_sources.path()).filePath(QStringLiteral("gone.heic"))});
  ASSERT_TRUE(click(QStringLiteral("Convert 3 to JPEG")));
  // No output folder was chosen, so the results go to this folder under the downloads directory.
  const QString folder = QDir(m_dirs.downloads()).filePath(QStringLiteral("Kavendum Converted"));
  const QString expected = QString::fromUtf8("Converted 2 → %1 · 1 failed").arg(folder);
  ASSERT_TRUE(waitFor([&] { return snackText() == expected; })) << snackText().toStdString();
  EXPECT_NE(find(QStringLiteral("Convert 3 to JPEG")), nullptr);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
}

// At 1280×800 the action sits below the fold: a run shows its progress in view, its Cancel where
// the button was, and a click that lands just after the run ended starts nothing.
TEST_F(ConvertViewTest, ARunsProgressTakesTheButtonsPlaceInView) {
  QStringList paths;
  for (int i = 0; i < 8; ++i) {
    const QString path = QDir(m_sources.path()).filePath(QStringLiteral("big%1.png").arg(i));
    QImage picture(2400, 1800, QImage::Format_RGB32);
    // qRgb keeps the low 8 bits of each channel, so the values wrap: x = 100 with i = 0 gives 700,
    // stored as 188. Adding i makes the eight pictures differ.
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 7 + i, y * 13, (x ^ y) & 0xff));
    picture.save(path, "png");
    paths << path;
  }
  m_controller.addPaths(paths);
  const QString action = QStringLiteral("Convert 8 to JPEG");
  ASSERT_TRUE(waitFor([&] { return find(action) != nullptr; }));
  spin(200);  // the rows of the pictures laid out
  QQuickItem* page = nullptr;
  for (QQuickItem* child : m_view.rootObject()->childItems())
    if (child->inherits("QQuickFlickable")) page = child;
  ASSERT_NE(page, nullptr);
  // In the page's own coordinates, so scrolling does not count.
  const auto onPage = [&](QQuickItem* item) { return item->mapRectToItem(page->property("contentItem").value<QQuickItem*>(), QRectF(0, 0, item->width(), item->height())); };
  // Copied as numbers before the run starts, because Cancel takes the button's place during it.
  const QRectF buttonRect = onPage(find(action));
  EXPECT_GT(find(action)->mapRectToScene(QRectF(0, 0, 1, 1)).top(), m_view.height());  // below the fold
  // Started from the keyboard, with the button out of sight.
  m_view.requestActivate();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m_view));
  QTest::keyClick(&m_view, Qt::Key_E, Qt::ControlModifier);
  QObject* root = m_view.rootObject();
  // Waits for both, since the running flag alone does not prove that Cancel is already on show.
  ASSERT_TRUE(waitFor([&] { return root->property("running").toBool() && find(QStringLiteral("Cancel")); }));
  QQuickItem* cancel = find(QStringLiteral("Cancel"));
  const QRectF cancelRect = onPage(cancel);
  // Scrolled into view.
  EXPECT_TRUE(waitFor([&] {
    // Measured afresh on each poll in scene coordinates, which change as the page scrolls, unlike
    // cancelRect.
    const QRectF now = cancel->mapRectToScene(QRectF(0, 0, cancel->width(), cancel->height()));
    return now.top() >= 0 && now.bottom() <= m_view.height();
  }, 5'000));
  // In the button's own row.
  EXPECT_LT(cancelRect.top(), buttonRect.bottom());
  // With the check above, this means the two vertical spans overlap: a button at 900 to 948 and a
  // Cancel at 910 to 940 would pass, while a Cancel starting at 948 would not.
  EXPECT_GT(cancelRect.bottom(), buttonRect.top());

  ASSERT_TRUE(click(QStringLiteral("Cancel")));
  ASSERT_TRUE(waitFor([&] { return !root->property("running").toBool(); }));
  // Has to follow the end of the run directly; a pause before it would turn the late click into an
  // ordinary one.
  ASSERT_TRUE(click(action));  // the late click meant for Cancel, in the same place
  spin(100);
  EXPECT_FALSE(root->property("running").toBool());
}

}  // namespace
}  // namespace kav
