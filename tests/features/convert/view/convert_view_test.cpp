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

// Searches depth first and returns the first exact match. A hidden item ends the search of its
// whole subtree, so nullptr means the name is absent or not visible now, which is how the tests
// check that a button is gone.
QQuickItem* findAccessible(QQuickItem* item, const QString& name) {
  if (!item || !item->isVisible()) return nullptr;
  // The attached Accessible.name resolves only through a QML context. An item without one is
  // passed over, but its children are still searched.
  if (QQmlContext* context = qmlContext(item)) {
    QQmlProperty property(item, QStringLiteral("Accessible.name"), context);
    if (property.isValid() && property.read().toString() == name) return item;
  }
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = findAccessible(child, name)) return found;
  return nullptr;
}

// Runs the event loop for at least this long, so animations, timers and queued signals advance.
// The short sleep keeps the loop from taking a whole core.
void spin(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
}

// Tests the condition before the time, so one that already holds returns at once. The limit is
// checked between 10 ms spins and can be overrun slightly.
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
    // Set before the QML loads, so the view and the test share this controller.
    ProcessSingleton<ConvertController>::setInstance(&m_controller);
    m_view.setResizeMode(QQuickView::SizeRootObjectToView);
    m_view.setSource(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Kavendum/Convert/qml/ConvertView.qml")));
    // A fatal failure here makes gtest skip the test body, so find() never runs on a view without
    // a root object.
    ASSERT_EQ(m_view.status(), QQuickView::Ready) << qPrintable(m_view.errors().value(0).toString());
    m_view.resize(1280, 800);
    m_view.show();
    spin(100);
  }
  void TearDown() override { ProcessSingleton<ConvertController>::setInstance(nullptr); }

  QQuickItem* find(const QString& name) { return findAccessible(m_view.rootObject(), name); }

  // Waits up to 5 s for the name, then sends a press and a release at the item's centre, straight
  // to the window. Nothing is scrolled, so the item must lie inside the 1280x800 view.
  bool click(const QString& name) {
    if (!waitFor([&] { return find(name) != nullptr; }, 5'000)) return false;
    QQuickItem* item = find(name);
    const QPointF point = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QMouseEvent press(QEvent::MouseButtonPress, point, m_view.mapToGlobal(point), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&m_view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, m_view.mapToGlobal(point), Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(&m_view, &release);
    spin(50);
    return true;
  }

  // Empty while the bar is missing or hidden, so a caller can poll it until the message appears.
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

  // Members are destroyed in reverse order: the view goes first, then the controller it shows,
  // then the fakes that the controller was given.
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
  m_files.willPick({QStringLiteral("/photos/My photo (1).HEIC"), QStringLiteral("/photos/b.webp"), QStringLiteral("/photos/c.gif")});
  ASSERT_TRUE(click(QStringLiteral("Select images")));
  EXPECT_EQ(m_files.pickCount(), 1);
  // The button's label carries both count and format: three picks with JPEG chosen at first, then
  // "Convert 2 to PNG" after the changes below.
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
  // Comparing the whole state shows that Clear drops the PNG choice too, not just the paths.
  EXPECT_EQ(m_controller.state(), ConvertState{});
  EXPECT_NE(find(QStringLiteral("Select images")), nullptr);
}

TEST_F(ConvertViewTest, RunShowsTheOutcomeInASnackMessage) {
  // Two files exist and gone.heic is never written, which gives the 2 converted and 1 failed
  // expected below.
  m_controller.addPaths({image(QStringLiteral("one.png")), image(QStringLiteral("two.png")),
                         QDir(m_sources.path()).filePath(QStringLiteral("gone.heic"))});
  ASSERT_TRUE(click(QStringLiteral("Convert 3 to JPEG")));
  const QString folder = QDir(m_dirs.downloads()).filePath(QStringLiteral("Kavendum Converted"));
  const QString expected = QString::fromUtf8("Converted 2 → %1 · 1 failed").arg(folder);
  ASSERT_TRUE(waitFor([&] { return snackText() == expected; })) << snackText().toStdString();
  // The list outlives the run: all three entries are still there, the failed one included.
  EXPECT_NE(find(QStringLiteral("Convert 3 to JPEG")), nullptr);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
}

}  // namespace
}  // namespace kav
