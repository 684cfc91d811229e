#include "editor_flow_fixture.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QListView>
#include <QImageWriter>
#include <QPushButton>
#include <functional>

namespace kav::test {
namespace {

QStringList shownNames(const EditorState& state) {
  QStringList names;
  for (const MediaItem& item : state.media) names << item.path().section(QLatin1Char('_'), 1);
  return names;
}

TEST_F(EditorFlowTest, KeysUndoRedoDeleteAndOpenThePickerInCreate) {
  show("EditorView", kWide);
  QWindow* window = m_view->window();
  window->requestActivate();
  QTRY_VERIFY(window->isActive());

  willPick({photo("a.png"), photo("b.png"), photo("c.png")});
  QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
  QTRY_COMPARE_WITH_TIMEOUT(state().media.size(), 3, 10000);
  EXPECT_EQ(m_picker.pickCount(), 1);

  tap(accessible(QStringLiteral("Item 2")));
  QTRY_COMPARE(state().selectedIndex, 1);
  QTest::keyClick(window, Qt::Key_Delete);
  QTRY_COMPARE(shownNames(state()), (QStringList{"a.png", "c.png"}));
  const QString firstPreset = state().preset.id;
  m_controller->setPresetById(QStringLiteral("landscape"));

  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
  QTRY_COMPARE(state().preset.id, firstPreset);
  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
  QTRY_COMPARE(shownNames(state()), (QStringList{"a.png", "b.png", "c.png"}));
  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QTRY_COMPARE(shownNames(state()), (QStringList{"a.png", "c.png"}));
  QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QTRY_COMPARE(state().preset.id, QStringLiteral("landscape"));

  // A sheet open over the timeline takes Delete away from it; Escape closes the sheet.
  QObject* sheet = openSheetOf(1);
  ASSERT_NE(sheet, nullptr);
  QTest::keyClick(window, Qt::Key_Delete);
  QTest::qWait(50);
  EXPECT_EQ(state().media.size(), 2);
  QTest::keyClick(window, Qt::Key_Escape);
  QTRY_VERIFY(!sheet->property("visible").toBool());

  // The keys are back at once: Ctrl+E goes on to the summary before export.
  QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
  QTRY_COMPARE(routerTop(), QStringLiteral("/pre-export-preview"));
}

TEST_F(EditorFlowTest, DraggingOpensAGapAndScrollsTheStripNearItsEnd) {
  QStringList photos;
  for (int i = 0; i < 14; ++i) photos << photo(QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0')));
  pickTimeline(photos);
  show("EditorView", kWide);
  QQuickItem* list = named(QStringLiteral("timelineList"));
  ASSERT_NE(list, nullptr);
  QQuickItem* handle = accessible(QStringLiteral("Reorder item 1"));
  ASSERT_NE(handle, nullptr);
  settle(handle);
  QWindow* window = handle->window();
  const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
  const qreal pitch = named(QStringLiteral("mediaTimeline"))->property("pitch").toReal();

  // Held over the third place: the second and third entries step left to open the gap.
  QTest::mousePress(window, Qt::LeftButton, {}, start);
  for (int step = 1; step <= 10; ++step) QTest::mouseMove(window, start + QPoint(int(2 * pitch * step / 10), 0), 10);
  const auto gapShiftOf = [&](int number) {
    QQuickItem* tile = accessible(QStringLiteral("Item %1").arg(number));
    return tile ? tile->parentItem()->property("gapShift").toReal() : 999.0;
  };
  QTRY_COMPARE(gapShiftOf(2), -pitch);
  QTRY_COMPARE(gapShiftOf(3), -pitch);
  EXPECT_EQ(gapShiftOf(4), 0);

  // Held at the strip's right end: it scrolls on its own.
  const QPointF listEnd = list->mapToScene(QPointF(list->width() - 4, 0));
  const qreal before = list->property("contentX").toReal();
  QTest::mouseMove(window, QPoint(int(listEnd.x()), start.y()), 10);
  QTRY_VERIFY_WITH_TIMEOUT(list->property("contentX").toReal() > before + pitch, 5000);
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(int(listEnd.x()), start.y()));
  // The first entry landed further along than the strip first showed.
  QTRY_VERIFY(!shownNames(state()).first().startsWith(QStringLiteral("p00")));
  EXPECT_GT(shownNames(state()).indexOf(QStringLiteral("p00.png")), 8);
}

// A drag the window takes away (a focus change) snaps back: the gap closes, the strip stops
// scrolling and the entry is shown in its place.
TEST_F(EditorFlowTest, ACancelledDragSnapsBackAndTheDraggedEntryStaysDrawn) {
  QStringList photos;
  for (int i = 0; i < 14; ++i) photos << photo(QStringLiteral("c%1.png").arg(i, 2, 10, QLatin1Char('0')));
  pickTimeline(photos);
  show("EditorView", kWide);
  QQuickItem* timeline = named(QStringLiteral("mediaTimeline"));
  QQuickItem* list = named(QStringLiteral("timelineList"));
  QQuickItem* handle = accessible(QStringLiteral("Reorder item 1"));
  ASSERT_TRUE(timeline && list && handle);
  settle(handle);
  QWindow* window = handle->window();
  const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
  const qreal pitch = timeline->property("pitch").toReal();
  QQuickItem* firstTile = accessible(QStringLiteral("Item 1"));
  ASSERT_NE(firstTile, nullptr);
  QPointer<QQuickItem> dragged = firstTile->parentItem();

  QTest::mousePress(window, Qt::LeftButton, {}, start);
  for (int step = 1; step <= 10; ++step) QTest::mouseMove(window, start + QPoint(int(pitch * step / 10), 0), 10);
  // Held at the right end: the strip scrolls far past where the entry began.
  const QPointF listEnd = list->mapToScene(QPointF(list->width() - 4, 0));
  QTest::mouseMove(window, QPoint(int(listEnd.x()), start.y()), 10);
  QTRY_VERIFY_WITH_TIMEOUT(list->property("contentX").toReal() > 3 * pitch, 10000);
  ASSERT_FALSE(dragged.isNull()) << "the dragged entry was released";
  EXPECT_TRUE(dragged->isVisible());
  EXPECT_TRUE(dragged->property("dragging").toBool());
  EXPECT_EQ(dragged->parentItem(), list->property("contentItem").value<QQuickItem*>());

  // The pointer is taken away, as a focus change does.
  auto* quickWindow = qobject_cast<QQuickWindow*>(window);
  ASSERT_NE(quickWindow, nullptr);
  QQuickItem* grabber = quickWindow->mouseGrabberItem();
  ASSERT_NE(grabber, nullptr);
  grabber->ungrabMouse();
  QTRY_COMPARE(timeline->property("dragFrom").toInt(), -1);
  QObject* autoScroll = timeline->findChild<QObject*>(QStringLiteral("timelineAutoScroll"));
  ASSERT_NE(autoScroll, nullptr);
  EXPECT_FALSE(autoScroll->property("running").toBool());
  EXPECT_FALSE(dragged->property("dragging").toBool());
  for (QQuickItem* tile : findItems(list, [](QQuickItem* item) { return item->isVisible() && item->property("gapShift").isValid(); }))
    QTRY_COMPARE(tile->property("gapShift").toReal(), 0.0);
  EXPECT_TRUE(shownNames(state()).first().startsWith(QStringLiteral("c00")));
  QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(int(listEnd.x()), start.y()));
  EXPECT_TRUE(shownNames(state()).first().startsWith(QStringLiteral("c00")));
}

TEST_F(EditorFlowTest, TheTimelineNamesEachItemByItsOriginalName) {
  pickTimeline({photo("Summer Trip é.png")});
  show("EditorView", kWide);
  QQuickItem* tile = accessible(QStringLiteral("Item 1"));
  ASSERT_NE(tile, nullptr);
  EXPECT_TRUE(QFileInfo(state().media[0].path()).fileName().contains(QStringLiteral("_Summer_Trip_")));
  EXPECT_EQ(tile->property("fileName").toString(), QStringLiteral("Summer Trip é.png"));
}

}  // namespace
}  // namespace kav::test

namespace kav::test {
namespace {

// A clip shows its first frame wherever the project is shown; a photo whose camera stored a
// turn shows upright.
TEST_F(EditorFlowTest, ClipsShowTheirFirstFrameAndPhotosStandUpright) {
  // 64x112 stored landscape-wise (112x64) with "turn 90°" in its EXIF data.
  const QString turned = m_dirs.root() + QStringLiteral("/picked/turned.jpg");
  {
    QImage stored(112, 64, QImage::Format_RGB32);
    stored.fill(Qt::red);
    QImageWriter writer(turned, "jpeg");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(stored));
  }
  pickTimeline({clip("walk.mp4"), turned});
  show("EditorView", kWide);
  QQuickItem* frame = named(QStringLiteral("clipFirstFrame"));
  ASSERT_NE(frame, nullptr);
  QQuickItem* thumbnail = frame->property("item").value<QQuickItem*>();
  ASSERT_NE(thumbnail, nullptr);
  QTRY_VERIFY_WITH_TIMEOUT(thumbnail->property("ready").toBool(), 20000);
  EXPECT_GE(m_thumbnails.runs(), 1);

  const QList<QQuickItem*> photos = findItems(m_view->window()->contentItem(), [](QQuickItem* item) {
    return item->isVisible() && item->inherits("QQuickImage") && item->property("source").toString().endsWith("turned.jpg");
  });
  ASSERT_FALSE(photos.isEmpty());
  for (QQuickItem* image : photos) {
    QTRY_COMPARE(image->property("status").toInt(), 1);  // ready
    EXPECT_TRUE(image->property("autoTransform").toBool());
    // Portrait once turned, as the export shows it.
    EXPECT_LT(image->property("implicitWidth").toReal(), image->property("implicitHeight").toReal());
  }
}

}  // namespace
}  // namespace kav::test

namespace kav::test {
namespace {

// Walking the Create screen with Tab: every stop shows it has the focus.
TEST_F(EditorFlowTest, EveryTabStopShowsAFocusRing) {
  pickTimeline({photo("a.png"), clip("b.mp4")});
  show("EditorView", kWide);
  QWindow* window = m_view->window();
  window->requestActivate();
  QTRY_VERIFY(window->isActive());
  QStringList unmarked;
  int stops = 0;
  for (int press = 0; press < 30; ++press) {
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::qWait(20);
    QQuickItem* focused = m_view->window()->activeFocusItem();
    if (!focused || focused == m_view->window()->contentItem()) continue;
    ++stops;
    // Text fields and sliders draw their own focus (underline, ringed thumb).
    if (focused->inherits("QQuickTextInput") || focused->inherits("QQuickTextEdit") || focused->inherits("QQuickSlider"))
      continue;
    bool ringed = false;
    for (QQuickItem* child : focused->childItems())
      if (child->objectName() == QStringLiteral("focusRing") && child->isVisible()) ringed = true;
    if (!ringed) unmarked << (declaredAccessibleName(focused) + " (" + focused->metaObject()->className() + ")");
  }
  EXPECT_GT(stops, 5);
  EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(", ").toStdString();
}

}  // namespace
}  // namespace kav::test

#include "core/platform/desktop_pickers.h"
#include "core/platform/save_file_dialog.h"

#include <QPointer>
#include "core/platform/picker_folders.h"

#include <QStandardPaths>

namespace kav::test {
namespace {

// The dialog's list entry for a name, once the folder's listing (read in the background) shows it.
QModelIndex dialogEntry(QListView* list, const QString& name) {
  const QAbstractItemModel* model = list->model();
  for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
    const QModelIndex entry = model->index(row, 0, list->rootIndex());
    if (entry.data().toString() == name) return entry;
  }
  return {};
}

// Clicks the names as a user does (Ctrl held after the first); one name is double-clicked,
// several are then opened with the dialog's Open button.
void chooseInDialog(QFileDialog* dialog, const QStringList& names) {
  auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
  ASSERT_NE(list, nullptr);
  for (int i = 0; i < names.size(); ++i) {
    QModelIndex entry;
    QTRY_VERIFY_WITH_TIMEOUT((entry = dialogEntry(list, names[i])).isValid(), 10000);
    list->scrollTo(entry);
    const QPoint at = list->visualRect(entry).center();
    if (names.size() == 1) {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    } else {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier, at);
    }
  }
  if (names.size() == 1) return;
  QPushButton* open = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Open);
  QTRY_VERIFY(open->isEnabled());
  QTest::mouseClick(open, Qt::LeftButton);
}

// Runs one pick with the real desktop picker; `answer` plays the user on the dialog it opens.
QStringList pickWithDialog(FilePicker& picker, bool allowMultiple, const std::function<void(QFileDialog*)>& answer) {
  QStringList result;
  bool done = false;
  auto run = [&]() -> QCoro::Task<> {
    const QStringList images{QStringLiteral("jpg"), QStringLiteral("png")};
    result = co_await picker.pickFiles(images, allowMultiple);
    done = true;
  };
  auto task = run();
  QFileDialog* dialog = nullptr;
  EXPECT_TRUE(QTest::qWaitFor([&] { return (dialog = qobject_cast<QFileDialog*>(openFileDialog())) != nullptr; }));
  if (!dialog) return result;
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }));
  answer(dialog);
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
  return result;
}

// The real file dialog (Qt's own here: this session offers no desktop dialog) opens in Pictures
// for photos, then where the user last went, which the preferences keep for the next start.
TEST_F(EditorFlowTest, TheFileDialogOpensWherePhotosLiveThenWhereTheUserWent) {
  // As on a first start, also when this test has run before in this session.
  QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kavendum"), QStringLiteral("Kavendum"))
      .remove(PickerFolders::preferenceKey(PickerKind::photos));
  show("EditorView", kWide);
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  ASSERT_TRUE(QDir().mkpath(pictures));
  const QString trip = pictures + QStringLiteral("/trip");
  ASSERT_TRUE(QDir().mkpath(trip));
  const QString chosen = trip + QStringLiteral("/beach.png");
  ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(chosen));

  DesktopFilePicker picker([this] { return m_view->window()->engine(); });
  const auto pickOnce = [&](const QString& expectedFolder, const QStringList& names) {
    return pickWithDialog(picker, false, [&](QFileDialog* dialog) {
      EXPECT_EQ(dialog->directory().absolutePath().toStdString(), expectedFolder.toStdString());
      for (const QString& name : names) chooseInDialog(dialog, {name});
    });
  };
  // Into the folder first, then the file.
  EXPECT_EQ(pickOnce(pictures, {QStringLiteral("trip"), QStringLiteral("beach.png")}).join(',').toStdString(),
            chosen.toStdString());
  // The next dialog opens in the folder the user went to.
  EXPECT_EQ(pickOnce(trip, {QStringLiteral("beach.png")}).join(',').toStdString(), chosen.toStdString());
  // Kept in the application's preferences, so a new start opens there too.
  QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kavendum"), QStringLiteral("Kavendum"));
  EXPECT_EQ(store.value(PickerFolders::preferenceKey(PickerKind::photos)).toString(), trip);
  EXPECT_EQ(PickerFolders(store).startFolder(PickerKind::photos), trip);
  // Cancelled: nothing.
  EXPECT_TRUE(pickWithDialog(picker, false, [](QFileDialog* dialog) { dialog->reject(); }).isEmpty());
}

// Where a pick takes several files, one dialog takes many at once, or a whole folder: its
// pictures in name order, numbers compared as numbers, other files left out.
TEST_F(EditorFlowTest, OneDialogPicksManyFilesOrAWholeFolder) {
  show("EditorView", kWide);
  const QString folder = m_dirs.root() + QStringLiteral("/holiday");
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inner")));
  for (const char* name : {"img10.png", "img2.PNG", "img1.jpg", "notes.txt", "inner/deep.png"}) {
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kavendum"), QStringLiteral("Kavendum"))
      .setValue(PickerFolders::preferenceKey(PickerKind::photos), folder);
  DesktopFilePicker picker([this] { return m_view->window()->engine(); });

  const QStringList two = pickWithDialog(picker, true, [](QFileDialog* dialog) {
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    chooseInDialog(dialog, {QStringLiteral("img10.png"), QStringLiteral("img1.jpg")});
  });
  const auto text = [](const QStringList& paths) { return paths.join(u'|').toStdString(); };
  EXPECT_EQ(text(two), text({folder + "/img10.png", folder + "/img1.jpg"}));

  const QStringList whole = pickWithDialog(picker, true, [](QFileDialog* dialog) {
    auto* button = dialog->findChild<QPushButton*>(QStringLiteral("addWholeFolderButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
  });
  EXPECT_EQ(text(whole), text({folder + "/img1.jpg", folder + "/img2.PNG", folder + "/img10.png"}));

  // A single pick has no folder button.
  pickWithDialog(picker, false, [](QFileDialog* dialog) {
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("addWholeFolderButton")), nullptr);
    dialog->reject();
  });
}

// The Qt Quick dialog's entry for a file or folder name, once its list shows it.
QQuickItem* quickDialogEntry(QQuickItem* overlay, const QString& fileName) {
  return findItem(overlay, [&](QQuickItem* item) {
    return item->isVisible() && item->objectName().startsWith(QStringLiteral("fileDialogDelegate")) &&
           item->property("fileName").toString() == fileName;
  });
}

// The save dialog opens over the window like the pickers (it once never showed, and a save
// waited for it for ever); choosing a name gives that path.
TEST_F(EditorFlowTest, TheSaveDialogOpensOverTheWindowAndGivesTheChosenPath) {
  show("EditorView", kWide);
  const QString folder = m_dirs.downloads();
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile older(folder + QStringLiteral("/older.mp4"));
  ASSERT_TRUE(older.open(QIODevice::WriteOnly));
  older.close();
  DesktopSaveFileDialog saveDialog([this] { return m_view->window()->engine(); }, [folder] { return folder; });
  std::optional<QString> chosen;
  bool done = false;
  auto run = [&]() -> QCoro::Task<> {
    const QStringList extensions{QStringLiteral("mp4")};
    chosen = co_await saveDialog.chooseDestination(QStringLiteral("Save video"), QStringLiteral("trip.mp4"), extensions);
    done = true;
  };
  auto task = run();
  QObject* dialog = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (dialog = openFileDialog()) != nullptr; }));
  // Shown: its list of the start folder is on screen.
  QObject* listed = nullptr;
  EXPECT_TRUE(QTest::qWaitFor([&] { return (listed = quickDialogEntry(overlayItem(), QStringLiteral("older.mp4"))) != nullptr; },
                              10000));
  QMetaObject::invokeMethod(dialog, "accept");
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
  EXPECT_EQ(chosen.value_or(QString()).toStdString(), (folder + QStringLiteral("/trip.mp4")).toStdString());
}

}  // namespace
}  // namespace kav::test
