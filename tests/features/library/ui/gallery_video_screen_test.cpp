/*
 * Drives the video screen, the player panel and the thumbnail cache in a real window, with clips
 * that ffmpeg makes on the spot. The fixture registers the gallery controller, the media actions
 * and the thumbnail cache as process singletons, and replaces the share sheet and save dialog with
 * recorders; tests then click, press keys and wait for properties to change. The video screen is
 * shown either on its own or opened from the library list. Teardown has a fixed order: the window
 * goes, the cache is stopped and its requests run out, then the singletons are cleared.
 */
#include "core/widgets/player_panel_math.h"
#include "core/widgets/thumbnail_cache.h"
#include "video_engine/ffmpeg/desktop_media_probe.h"
#include "features/library/qml/gallery_video_view_model.h"
#include "gallery_fixture.h"

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include <vector>

namespace kav::test {
namespace {

// The share sheet and the save dialog's user cannot exist here.
class RecordingShare final : public ShareFacility {
 public:
  // Completes at once and keeps just the path, so an empty list proves that an action ended before
  // it reached the share sheet.
  QCoro::Task<> shareFile(QString path, QString, QString, QRectF) override {
    paths.append(path);
    co_return;
  }
  QStringList paths;
};

class HeldSaveDialog final : public QObject, public SaveFileDialog {
  Q_OBJECT
 public:
  // Suspends until answerWith() is called, which holds the screen in its saving state for as long
  // as a test needs. The name is recorded before the wait, so names shows that the dialog was
  // asked for even if no answer follows.
  QCoro::Task<std::optional<QString>> chooseDestination(QString, QString suggestedName, QStringList) override {
    names.append(suggestedName);
    co_await qCoro(this, &HeldSaveDialog::answered);
    std::optional<QString> chosen = answer;
    co_return chosen;
  }
  // The answer is stored before the signal because the waiting coroutine reads it on resuming. The
  // signal is not remembered: if nobody is waiting yet, a later chooseDestination() still waits
  // for another one.
  void answerWith(std::optional<QString> destination) {
    answer = std::move(destination);
    emit answered();
  }
  QStringList names;
  std::optional<QString> answer;
 signals:
  void answered();
};

class GalleryVideoScreenTest : public GalleryFixture {
 protected:
  // A player panel `panelWidth` wide over a clip of `seconds` with picture and sound, made under
  // the documents folder as `name`.
  void showPanelOverClip(const QString& name, int seconds, int panelWidth, QSize windowSize) {
    const QString clip = m_dirs.documents() + QLatin1Char('/') + name;
    const QString length = QString::number(seconds);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=64x112:rate=10:duration=" + length,
                  "-f", "lavfi", "-i", "sine=frequency=440:duration=" + length, "-c:v", "libx264", "-pix_fmt",
                  "yuv420p", "-c:a", "aac", "-shortest", clip});
    // A failed ASSERT leaves this function but not the test that called it, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(ffmpeg.waitForFinished(60000));
    ASSERT_EQ(ffmpeg.exitCode(), 0);
    // The alias exposes the player on the root item, so a test can read its position, playback
    // state and audio output.
    show("import QtQuick\nimport QtMultimedia\nimport Kavendum.Widgets\nItem {\n"
         "  property alias player: mp\n"
         "  MediaPlayer { id: mp; source: \"" + QUrl::fromLocalFile(clip).toEncoded() + "\"; audioOutput: AudioOutput {} }\n"
         "  KavendumVideoPlayerPanel { objectName: \"panel\"; width: " + QByteArray::number(panelWidth) +
             "; player: mp }\n}\n",
         windowSize);
  }

  GalleryVideoScreenTest() {
    // Registered in the constructor, so the singletons are in place before a test body creates its
    // first QML item.
    ProcessSingleton<GalleryController>::setInstance(&m_gallery);
    ProcessSingleton<MediaActions>::setInstance(&m_actions);
    ProcessSingleton<ThumbnailCache>::setInstance(&m_thumbnails);
  }
  ~GalleryVideoScreenTest() override {
    // With the window gone, no item can ask for another frame while the cache is being stopped.
    m_view.reset();
    // A closed screen has already deleted the spy; the QPointer is null then, and deleting null
    // does nothing.
    delete m_closedSpy;
    // The thumbnail requests the screens made end too, so none is left suspended.
    m_thumbnails.stopAll();
    // Runs the event loop until the requests have ended, because the cache and its probe are
    // destroyed as soon as this body is done.
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_thumbnails.pendingRequests() == 0; }));
    ProcessSingleton<MediaActions>::setInstance(nullptr);
    ProcessSingleton<ThumbnailCache>::setInstance(nullptr);
  }

  void showScreen(const LocalExportRecord& r) {
    m_record = r;
    show("import QtQuick\nimport Kavendum.Library\nGalleryVideoScreen { }\n", QSize(412, 892));
    m_view->root()->setProperty("record", QVariant::fromValue(r));
    // The signal is looked up by name at run time, since the root's static type does not declare
    // closed(). The deletion itself happens later, in the event loop, so tests have to wait for
    // it.
    QObject::connect(m_view->root(), SIGNAL(closed()), m_closedSpy.data(), SLOT(deleteLater()));
  }
  GalleryVideoViewModel* viewModel() const {
    return qobject_cast<GalleryVideoViewModel*>(m_view->root()->property("viewModel").value<QObject*>());
  }
  // Empty when there is no snack bar and also when it is hidden, so an empty result means that no
  // message shows.
  QString snackText() const {
    QQuickItem* snack = named(QStringLiteral("pageSnackBar"));
    return snack && snack->isVisible() ? snack->property("message").toString() : QString();
  }

  RecordingShare m_share;
  HeldSaveDialog m_dialog;
  // This and the members below use m_dirs, which lives in the base class and is therefore built
  // before them and destroyed after them.
  DesktopVideosFolderSaver m_videosFolderSaver{m_dirs};
  MediaActions m_actions{m_share, m_dialog, m_videosFolderSaver};
  // Declared above the cache that uses it, so it outlives the cache.
  DesktopMediaProbe m_thumbnailProbe;
  ThumbnailCache m_thumbnails{m_dirs.temporary() + QStringLiteral("/thumbs"), m_thumbnailProbe};
  LocalExportRecord m_record;
  // Lives until the screen emits closed(), so a null pointer is how a test sees that the screen
  // has closed.
  QPointer<QObject> m_closedSpy = new QObject;
};

TEST_F(GalleryVideoScreenTest, SaveUsesTheSuggestedNameAndReportsEachOutcome) {
  const LocalExportRecord r = record(1, QStringLiteral("Square Post"));
  seedLibrary({r});
  showScreen(r);
  EXPECT_NE(accessible(QStringLiteral("Square Post · 1080×1920")), nullptr);

  // Cancelled: no message, the button comes back.
  click(accessible(QStringLiteral("Save to Camera Roll")));
  QTRY_VERIFY(viewModel()->saving());
  EXPECT_FALSE(named(QStringLiteral("saveVideoButton"))->isEnabled());
  m_dialog.answerWith(std::nullopt);
  QTRY_VERIFY(!viewModel()->saving());
  EXPECT_TRUE(named(QStringLiteral("saveVideoButton"))->isEnabled());
  // Gives an unwanted message 50 ms to appear; checking at once could pass before it is shown.
  QTest::qWait(50);
  EXPECT_EQ(snackText(), QString());

  viewModel()->save();
  // Relies on save() having reached the dialog's wait by the time it returns, since a signal
  // emitted earlier would not wake it.
  m_dialog.answerWith(m_dirs.downloads() + QStringLiteral("/out.mp4"));
  QTRY_COMPARE(snackText(), QStringLiteral("Video saved."));
  EXPECT_TRUE(QFileInfo(m_dirs.downloads() + QStringLiteral("/out.mp4")).isFile());
  // The first name comes from the cancelled attempt: the preset "Square Post" turns into
  // square-post, followed by the size.
  EXPECT_EQ(m_dialog.names.first(), QStringLiteral("kavendum-square-post-1080x1920.mp4"));
}

TEST_F(GalleryVideoScreenTest, APlayableVideoEnablesThePanelAndPlays) {
  const LocalExportRecord r = record(5, QStringLiteral("Square Post"), true);
  seedLibrary({r});
  showScreen(r);
  QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("playPauseButton"))->isEnabled(), 20000);
  // The last four characters are the total time. The record claims 10 + 5 = 15 seconds but the
  // clip lasts one, so "0:01" shows that the panel takes the length from the media.
  EXPECT_EQ(named(QStringLiteral("playerTimeText"))->property("text").toString().right(4), QStringLiteral("0:01"));
}

TEST_F(GalleryVideoScreenTest, FileRemovedOutsideTheAppIsReportedBySaveAndShare) {
  const LocalExportRecord r = record(2);
  seedLibrary({r});
  showScreen(r);
  // Removed once the screen is up, so the library still lists the record while its file is gone.
  QFile::remove(r.outputPath);
  click(accessible(QStringLiteral("Share")));
  QTRY_COMPARE(snackText(), QStringLiteral("That video is no longer available."));
  // The missing file is noticed before the share sheet is called, and the last check finds the
  // same for the save dialog.
  EXPECT_TRUE(m_share.paths.isEmpty());
  // The panel stays in its disabled look; actions still work.
  EXPECT_FALSE(named(QStringLiteral("playPauseButton"))->isEnabled());
  EXPECT_EQ(named(QStringLiteral("playerTimeText"))->property("text").toString(), QStringLiteral("0:00 / 0:00"));
  viewModel()->save();
  QTRY_COMPARE(snackText(), QStringLiteral("That video is no longer available."));
  EXPECT_TRUE(m_dialog.names.isEmpty());
}

TEST_F(GalleryVideoScreenTest, DeleteReleasesThePlayerRemovesTheRecordAndCloses) {
  // The record to delete has a real clip, so the player has something to load and must let go of
  // it.
  const LocalExportRecord keep = record(3), gone = record(4, QStringLiteral("Square Post"), true);
  seedLibrary({keep, gone});
  showScreen(gone);
  click(accessible(QStringLiteral("Delete")));
  // The dialog's filled "Delete" is the visible one that is not the app bar button.
  const auto dialogDelete = [&] {
    return findItem(m_view->window()->contentItem(), [&](QQuickItem* item) {
      return item->isVisible() && accessibleName(item) == QStringLiteral("Delete") &&
             item->objectName() != QStringLiteral("deleteVideoButton");
    });
  };
  QTRY_VERIFY(dialogDelete() != nullptr);
  QQuickItem* confirm = dialogDelete();
  // The filled "Delete" carries the delete icon.
  QQuickItem* icon = findItem(confirm, [](QQuickItem* item) { return item->objectName() == QStringLiteral("confirmDeleteIcon"); });
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->isVisible());
  EXPECT_EQ(icon->property("name").toString(), QStringLiteral("delete"));
  click(confirm);
  // The checks after this one do not wait, so the record and its file must be gone by the time the
  // screen reports that it closed.
  QTRY_VERIFY(m_closedSpy.isNull());
  EXPECT_EQ(records().size(), 1);
  EXPECT_EQ(records().first().id, keep.id);
  EXPECT_FALSE(QFileInfo::exists(gone.outputPath));
  EXPECT_TRUE(QFileInfo::exists(keep.outputPath));
}

// The video screen as the library opens it: laid over the list in the window's overlay, where
// its own dialog has to stack above it.
class LibraryVideoScreenTest : public GalleryVideoScreenTest {
 protected:
  void showLibrary() {
    show("import QtQuick\nimport Kavendum.Library\nItem {\n  GalleryView { objectName: \"library\"; anchors.fill: parent }\n}\n",
         QSize(412, 892));
    QTRY_VERIFY(named(QStringLiteral("galleryList")) != nullptr);
  }
  // Opens it the way a tap on its tile does.
  void open(const LocalExportRecord& r) {
    // A tap is sent once the view model has finished loading, so the record can be found by its
    // id.
    QTRY_VERIFY(!named(QStringLiteral("library"))->property("viewModel").value<QObject*>()->property("loading").toBool());
    // The id travels as a QVariant because that is the type of an untyped parameter in a QML
    // function.
    ASSERT_TRUE(QMetaObject::invokeMethod(named(QStringLiteral("library")), "tapRecord", Q_ARG(QVariant, r.id)));
    QTRY_VERIFY(videoScreen() != nullptr);
    // Tests send keys right after this, and without focus on the screen an Escape would not reach
    // it.
    QTRY_VERIFY(videoScreen()->hasActiveFocus());
  }
  QQuickItem* videoScreen() const { return named(QStringLiteral("galleryVideoScreen")); }
  // A popup, not an item: found among the screen's children.
  QObject* deleteDialog() const {
    QObject* dialog = videoScreen() ? videoScreen()->findChild<QObject*>(QStringLiteral("deleteVideoDialog")) : nullptr;
    // A missing dialog is recorded as a failure even inside a retrying wait, so this is to be
    // called while the video screen is open.
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }
  // The app bar button has the same accessible name, so it is ruled out by its object name.
  QQuickItem* dialogDelete() const {
    return findItem(m_view->window()->contentItem(), [&](QQuickItem* item) {
      return item->isVisible() && accessibleName(item) == QStringLiteral("Delete") &&
             item->objectName() != QStringLiteral("deleteVideoButton");
    });
  }
  // Confirms through real clicks, which land on whatever is drawn on top.
  void deleteThroughTheDialog() {
    click(named(QStringLiteral("deleteVideoButton")));
    QTRY_VERIFY(dialogDelete() != nullptr);
    // The button can already be visible while the dialog is still moving in; opened turns true
    // once the enter transition has ended, and the click then lands where the button stays.
    QTRY_VERIFY(deleteDialog() && deleteDialog()->property("opened").toBool());
    click(dialogDelete());
  }
  // Searched inside the video screen, so a snack bar of the library beneath it is not taken for
  // this one.
  QString screenSnack() const {
    QQuickItem* snack = byObjectName(videoScreen(), QStringLiteral("pageSnackBar"));
    return snack && snack->isVisible() ? snack->property("message").toString() : QString();
  }
};

TEST_F(LibraryVideoScreenTest, DeleteFromTheOpenedScreenRemovesTheVideoAndCloses) {
  const LocalExportRecord keep = record(3), gone = record(4, QStringLiteral("Square Post"), true);
  seedLibrary({keep, gone});
  showLibrary();
  open(gone);
  deleteThroughTheDialog();
  // Closing shows here as the screen's item being gone from the window, as there is no spy on its
  // signal.
  QTRY_VERIFY(videoScreen() == nullptr);
  ASSERT_EQ(records().size(), 1);
  EXPECT_EQ(records().first().id, keep.id);
  EXPECT_FALSE(QFileInfo::exists(gone.outputPath));
}

TEST_F(LibraryVideoScreenTest, EscapeAndBackCloseTheScreen) {
  const LocalExportRecord r = record(1);
  seedLibrary({r});
  showLibrary();
  open(r);
  QTest::keyClick(m_view->window(), Qt::Key_Escape);
  QTRY_VERIFY(videoScreen() == nullptr);

  // Opening the same record again also checks that a closed screen leaves the library able to show
  // another.
  open(r);
  click(byAccessibleName(videoScreen(), QStringLiteral("Back")));
  QTRY_VERIFY(videoScreen() == nullptr);

  // Escape with the dialog up closes only the dialog.
  open(r);
  click(named(QStringLiteral("deleteVideoButton")));
  QTRY_VERIFY(deleteDialog() && deleteDialog()->property("opened").toBool());
  QTest::keyClick(m_view->window(), Qt::Key_Escape);
  // Waits on visible, not on opened, because opened turns false as soon as the exit transition
  // starts, while the dialog can still be seen.
  QTRY_VERIFY(deleteDialog() && !deleteDialog()->property("visible").toBool());
  EXPECT_NE(videoScreen(), nullptr);
  EXPECT_EQ(records().size(), 1);
}

TEST_F(LibraryVideoScreenTest, AFailedRemovalIsReportedAndTheScreenStaysUsable) {
  const LocalExportRecord r = record(2, QStringLiteral("Square Post"), true);
  seedLibrary({r});
  showLibrary();
  open(r);
  {
    // The library's table refuses writes from here on, as a full or failing disk would.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refusing"));
    // A second connection to the same database file, under its own name, leaves the store's
    // connection alone.
    db.setDatabaseName(m_boxes.databasePath());
    ASSERT_TRUE(db.open());
    QSqlQuery query(db);
    // The trigger becomes part of the database, so it also acts on the store's connection.
    // RAISE(ABORT) makes a row deletion on this table fail, while reading goes on as before.
    ASSERT_TRUE(query.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON box_kavendum_library_exports "
                                          "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END")))
        << query.lastError().text().toStdString();
    db.close();
  }
  // Qt wants a connection removed after the objects using it are gone; the inner block above has
  // ended the life of db and query.
  QSqlDatabase::removeDatabase(QStringLiteral("refusing"));

  deleteThroughTheDialog();
  QTRY_COMPARE(screenSnack(), QStringLiteral("Could not delete the video. Please try again."));
  ASSERT_NE(videoScreen(), nullptr);
  EXPECT_TRUE(named(QStringLiteral("deleteVideoButton"))->isEnabled());
  // Focus has to come back from the closed dialog, or the Escape below would not close the screen.
  QTRY_VERIFY(videoScreen()->hasActiveFocus());
  QTest::keyClick(m_view->window(), Qt::Key_Escape);
  QTRY_VERIFY(videoScreen() == nullptr);
}

TEST(PlayerPanelMath, TimesSkipsAndSlider) {
  using namespace player_panel;
  EXPECT_EQ(formatTime(0), QStringLiteral("0:00"));
  EXPECT_EQ(formatTime(65'000), QStringLiteral("1:05"));
  // Minutes are not split into hours: 3725 seconds are 62 minutes and 5 seconds.
  EXPECT_EQ(formatTime(3'725'000), QStringLiteral("62:05"));
  // Part of a second is cut off, so 59.999 seconds still read 0:59.
  EXPECT_EQ(formatTime(59'999), QStringLiteral("0:59"));
  // ±5 s stays inside the video.
  EXPECT_EQ(seekTarget(3'000, -5'000, 60'000), 0);
  EXPECT_EQ(seekTarget(57'500, 5'000, 60'000), 60'000);
  EXPECT_EQ(seekTarget(10'000, 5'000, 60'000), 15'000);
  // A length of 0 still leaves the slider a range of 1, and a position of 5000 is then held to
  // that 1.
  EXPECT_EQ(sliderMaximum(0), 1);
  EXPECT_EQ(sliderValue(5'000, 0), 1);
  EXPECT_EQ(sliderValue(-3, 100), 0);
  // Halves go away from zero: 1234.5 becomes 1235 and −0.5 becomes −1.
  EXPECT_EQ(roundToMillisecond(1234.5), 1235);
  EXPECT_EQ(roundToMillisecond(1234.49), 1234);
  EXPECT_EQ(roundToMillisecond(-0.5), -1);
  // The ratio falls back to 1.0 when the flag is false or the height is 0, which also avoids a
  // division by zero. Otherwise it is width over height, 1080 / 1920 = 0.5625.
  EXPECT_DOUBLE_EQ(aspectRatio(false, 1920, 1080), 1.0);
  EXPECT_DOUBLE_EQ(aspectRatio(true, 1920, 0), 1.0);
  EXPECT_DOUBLE_EQ(aspectRatio(true, 1080, 1920), 0.5625);
}

TEST_F(GalleryVideoScreenTest, PanelWithoutAPlayerIsDisabled) {
  show("import QtQuick\nimport Kavendum.Widgets\nKavendumVideoPlayerPanel { width: 400 }\n", QSize(420, 500));
  // Having no player looks like loading: the spinner shows, the controls below are disabled and
  // both times read zero.
  EXPECT_TRUE(named(QStringLiteral("playerSpinner"))->isVisible());
  for (const char* name : {"restartButton", "backFiveButton", "playPauseButton", "forwardFiveButton", "seekSlider"})
    EXPECT_FALSE(named(QString::fromLatin1(name))->isEnabled()) << name;
  EXPECT_EQ(named(QStringLiteral("playerTimeText"))->property("text").toString(), QStringLiteral("0:00 / 0:00"));
}

TEST_F(GalleryVideoScreenTest, ThumbnailsShowTheFirstFrameOrTheMovieIcon) {
  const QString clip = m_dirs.documents() + QStringLiteral("/clip.mp4");
  makeClip(clip);
  show("import QtQuick\nimport Kavendum.Widgets\nRow {\n"
       "  VideoThumbnail { objectName: \"real\"; width: 236; height: 133; path: \"" + clip.toUtf8() + "\" }\n"
       "  VideoThumbnail { objectName: \"missing\"; width: 236; height: 133; path: \"/no/such/video.mp4\" }\n}\n",
       QSize(500, 200));
  QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("real"))->property("ready").toBool(), 20000);
  QTRY_VERIFY(named(QStringLiteral("missing"))->property("failed").toBool());
  EXPECT_FALSE(named(QStringLiteral("real"))->property("failed").toBool());
  // One run for two thumbnails: the path that does not exist failed without starting ffmpeg.
  EXPECT_EQ(m_thumbnails.runs(), 1);

  // Cached by path, size and modification time: the same frame again costs no run.
  m_view.reset();
  show("import QtQuick\nimport Kavendum.Widgets\nVideoThumbnail { width: 236; height: 133; path: \"" + clip.toUtf8() + "\" }\n",
       QSize(300, 200));
  QTRY_VERIFY(m_view->root()->property("ready").toBool());
  EXPECT_EQ(m_thumbnails.runs(), 1);
  // Times one millisecond apart give different keys, so a clip rewritten under the same path is
  // not served its old frame.
  EXPECT_NE(ThumbnailCache::cacheKey(clip, QSize(236, 133), QDateTime::fromMSecsSinceEpoch(1)),
            ThumbnailCache::cacheKey(clip, QSize(236, 133), QDateTime::fromMSecsSinceEpoch(2)));
}

// A long library asks for many frames at once; only a few ffmpeg runs go at a time, and every
// request must still get its frame once the runs ahead of it end (several ending together too).
TEST_F(GalleryVideoScreenTest, ManyThumbnailsAskedAtOnceAllArrive) {
  const QString clip = m_dirs.documents() + QStringLiteral("/clip.mp4");
  makeClip(clip);
  // The lambda is kept in a local because a coroutine reads the captures through it; it must live
  // until awaitTask() returns.
  const auto all = [&]() -> QCoro::Task<QList<std::optional<QString>>> {
    std::vector<QCoro::Task<std::optional<QString>>> pending;
    // The requests start before any is awaited. Their sizes run from 40×30 to 54×30, so no two ask
    // for the same frame and none can share a run.
    for (int i = 0; i < 8; ++i) pending.push_back(m_thumbnails.frameFor(clip, QSize(40 + i * 2, 30)));
    // QCoro tasks run at once up to their first suspension, so the runs can be counted here
    // without waiting.
    EXPECT_EQ(m_thumbnails.activeRuns(), ThumbnailCache::kParallelRuns) << "the rest wait for a free run";
    QList<std::optional<QString>> frames;
    for (auto& task : pending) frames.append(co_await std::move(task));
    co_return frames;
  };
  const QList<std::optional<QString>> frames = awaitTask(all());
  ASSERT_EQ(frames.size(), 8);
  for (const auto& frame : frames) {
    ASSERT_TRUE(frame.has_value());
    EXPECT_TRUE(QFileInfo(*frame).size() > 0) << frame->toStdString();
  }
  EXPECT_EQ(m_thumbnails.runs(), 8);
}

// A "video" whose reading never ends: ffmpeg takes the text for a concat list and then waits
// forever to open the pipe it names.
QString hangingVideo(const QString& folder) {
  const QString pipe = folder + QStringLiteral("/never.fifo");
  // mkfifo fails if the pipe exists already, so this helper works once per folder.
  EXPECT_EQ(QProcess::execute(QStringLiteral("mkfifo"), {pipe}), 0);
  QFile list(folder + QStringLiteral("/hangs.mp4"));
  EXPECT_TRUE(list.open(QIODevice::WriteOnly));
  // The pipe is named relative to the list, which is why both are made in the same folder.
  list.write("ffconcat version 1.0\nfile 'never.fifo'\n");
  return list.fileName();
}

TEST_F(GalleryVideoScreenTest, FailedOrTimedOutFramesAreNotCachedAndSameFrameRequestsShareARun) {
  const QString hangs = hangingVideo(m_dirs.documents());
  const QString broken = m_dirs.documents() + QStringLiteral("/broken.mp4");
  {
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not really a video");
  }
  // Short enough for the hanging video to time out quickly; the broken one fails by itself because
  // ffmpeg cannot read it.
  m_thumbnailProbe.setLimit(std::chrono::milliseconds(300));
  for (const QString& video : {hangs, broken}) {
    EXPECT_EQ(awaitTask(m_thumbnails.frameFor(video, QSize(40, 30))), std::nullopt) << video.toStdString();
    // Counted after the first failure, so the second request must add exactly one run: none would
    // mean that the failure was cached.
    const int runs = m_thumbnails.runs();
    EXPECT_EQ(awaitTask(m_thumbnails.frameFor(video, QSize(40, 30))), std::nullopt);
    EXPECT_EQ(m_thumbnails.runs(), runs + 1) << "a failure must not be cached: " << video.toStdString();
  }
  // Neither way of failing may leave a file behind, since a later request could take it for a
  // finished frame.
  EXPECT_TRUE(QDir(m_dirs.temporary() + QStringLiteral("/thumbs")).entryList(QDir::Files).isEmpty());

  const QString clip = m_dirs.documents() + QStringLiteral("/clip.mp4");
  makeClip(clip);
  // Raised again, because a real frame may need more than 300 ms on a busy machine.
  m_thumbnailProbe.setLimit(std::chrono::seconds(30));
  const int before = m_thumbnails.runs();
  const auto twice = [&]() -> QCoro::Task<QList<std::optional<QString>>> {
    // Both requests start before either is awaited and ask for the same path and size, so the
    // second joins the run of the first and the count below grows by one.
    auto first = m_thumbnails.frameFor(clip, QSize(40, 30));
    auto second = m_thumbnails.frameFor(clip, QSize(40, 30));
    QList<std::optional<QString>> frames;
    frames.append(co_await std::move(first));
    frames.append(co_await std::move(second));
    co_return frames;
  };
  const QList<std::optional<QString>> frames = awaitTask(twice());
  ASSERT_TRUE(frames[0].has_value());
  EXPECT_EQ(frames[1], frames[0]);
  EXPECT_EQ(m_thumbnails.runs(), before + 1);
}

TEST_F(GalleryVideoScreenTest, StoppingEndsRunsInFlight) {
  const QString hangs = hangingVideo(m_dirs.documents());
  // One more than runs at a time: the last one is still waiting for a run when stopped.
  std::vector<std::optional<std::optional<QString>>> outcomes(ThumbnailCache::kParallelRuns + 1);
  auto run = [&](int i) -> QCoro::Task<> {
    // Different widths keep the requests from sharing one run. The captures are read through the
    // lambda, which is declared before the tasks and so outlives them.
    outcomes[i] = co_await m_thumbnails.frameFor(hangs, QSize(40 + 2 * i, 30));
  };
  std::vector<QCoro::Task<>> tasks;
  for (int i = 0; i < static_cast<int>(outcomes.size()); ++i) tasks.push_back(run(i));
  // The pipe keeps these runs from finishing, so the count stays at the limit with one request
  // left waiting.
  QTRY_COMPARE(m_thumbnails.activeRuns(), ThumbnailCache::kParallelRuns);
  m_thumbnails.stopAll();
  for (const auto& outcome : outcomes) {
    // Both the requests with a run and the one without must end, and the event loop has to turn
    // for them to resume.
    QTRY_VERIFY(outcome.has_value());
    EXPECT_EQ(*outcome, std::nullopt);
  }
  EXPECT_EQ(m_thumbnails.activeRuns(), 0);
  // Nothing new starts once stopped.
  const QString clip = m_dirs.documents() + QStringLiteral("/clip.mp4");
  makeClip(clip);
  // The clip is readable, so the missing frame comes from the cache staying stopped.
  EXPECT_EQ(awaitTask(m_thumbnails.frameFor(clip, QSize(40, 30))), std::nullopt);
}

// A request whose cache is destroyed while its run is starting ends without a frame and without
// touching the cache again.
TEST_F(GalleryVideoScreenTest, ACacheDestroyedWhileARunStartsIsLeftAlone) {
  const QString clip = m_dirs.documents() + QStringLiteral("/clip.mp4");
  makeClip(clip);
  // Outlives the cache, which is destroyed by hand below while its run is under way.
  DesktopMediaProbe probe;
  auto cache = std::make_unique<ThumbnailCache>(m_dirs.temporary() + QStringLiteral("/short-lived"), probe);
  // Kept without awaiting it, so that the cache can be destroyed between the start of the run and
  // its end.
  auto request = cache->frameFor(clip, QSize(40, 30));
  ASSERT_EQ(cache->activeRuns(), 1);
  cache.reset();
  // The task belongs to this test and not to the cache, so it can still be awaited and has to come
  // to an end.
  EXPECT_EQ(awaitTask(std::move(request)), std::nullopt);
}

// Laid out later, at a screen's pixel ratio: the frame is drawn once, for the final box, in
// device pixels.
TEST_F(GalleryVideoScreenTest, AThumbnailWaitsForItsSizeAndDrawsAtThePixelRatio) {
  const QString clip = m_dirs.documents() + QStringLiteral("/clip.mp4");
  makeClip(clip);
  show("import QtQuick\nimport Kavendum.Widgets\nItem {\n  id: root\n  property real boxWidth: 0\n"
       "  VideoThumbnailSource { objectName: \"source\"; path: \"" + clip.toUtf8() + "\"; devicePixelRatio: 2\n"
       "    pixelSize: Qt.size(root.boxWidth, root.boxWidth / 2) }\n}\n",
       QSize(300, 200));
  QObject* source = m_view->root()->findChild<QObject*>(QStringLiteral("source"));
  ASSERT_NE(source, nullptr);
  // A width of 0 leaves no box to draw for. After 200 ms nothing has run, and the source counts as
  // neither ready nor failed.
  QTest::qWait(200);
  EXPECT_EQ(m_thumbnails.runs(), 0);
  EXPECT_FALSE(source->property("ready").toBool());
  EXPECT_FALSE(source->property("failed").toBool());
  m_view->root()->setProperty("boxWidth", 60);
  QTRY_VERIFY_WITH_TIMEOUT(source->property("ready").toBool(), 20000);
  EXPECT_EQ(m_thumbnails.runs(), 1);
  // The 60×30 box at ratio 2 gives 120×60 device pixels. The clip itself is upright, so the image
  // takes the shape of the box and not that of the clip.
  EXPECT_EQ(QImage(source->property("image").toUrl().toLocalFile()).size(), QSize(120, 60));
}

// A plain colour clip, 64×112 at 10 frames per second, optionally fading in from black.
void makeColourClip(const QString& path, const char* colour, int seconds, double fadeInSeconds = 0) {
  QStringList arguments{QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
                        QStringLiteral("lavfi"), QStringLiteral("-i"),
                        QStringLiteral("color=c=%1:size=64x112:rate=10:duration=%2").arg(QLatin1String(colour)).arg(seconds)};
  // The fade filter takes its start in st and its length in d, both in seconds; without a positive
  // length no filter is passed.
  if (fadeInSeconds > 0) arguments << QStringLiteral("-vf") << QStringLiteral("fade=t=in:st=0:d=%1").arg(fadeInSeconds);
  arguments << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << path;
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
  EXPECT_TRUE(ffmpeg.waitForFinished(60000));
  EXPECT_EQ(ffmpeg.exitCode(), 0);
}

// An image that is not there yet gives an invalid colour, so callers can use this inside a wait.
QColor centreOf(QObject* source) {
  const QImage image(source->property("image").toUrl().toLocalFile());
  return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

// A delegate reused for another clip (a scrolled strip) shows that clip's frame, never the one
// it showed before; a frame taken later in the video skips a fade from black.
TEST_F(GalleryVideoScreenTest, AThumbnailFollowsItsPathAndCanTakeALaterFrame) {
  const QString red = m_dirs.documents() + QStringLiteral("/red.mp4");
  const QString blue = m_dirs.documents() + QStringLiteral("/blue.mp4");
  const QString faded = m_dirs.documents() + QStringLiteral("/faded.mp4");
  makeColourClip(red, "red", 1);
  makeColourClip(blue, "blue", 1);
  // The fade ends at 0.4 seconds, so the first frame is black while one at 0.5 seconds is already
  // white.
  makeColourClip(faded, "white", 5, 0.4);
  show("import QtQuick\nimport Kavendum.Widgets\nItem {\n"
       "  VideoThumbnailSource { objectName: \"source\"; pixelSize: Qt.size(32, 56); path: \"" + red.toUtf8() + "\" }\n}\n",
       QSize(300, 200));
  QObject* source = m_view->root()->findChild<QObject*>(QStringLiteral("source"));
  ASSERT_NE(source, nullptr);
  QTRY_VERIFY_WITH_TIMEOUT(source->property("ready").toBool(), 20000);
  // Encoding shifts the colours a little, so the checks use wide limits instead of exact values.
  EXPECT_GT(centreOf(source).red(), 200);
  source->setProperty("path", blue);
  // Asks for the blue frame itself and not just for ready, which could still be true from the red
  // one.
  QTRY_VERIFY_WITH_TIMEOUT(source->property("ready").toBool() && centreOf(source).blue() > 200, 20000);
  EXPECT_LT(centreOf(source).red(), 60);

  source->setProperty("path", faded);
  QTRY_VERIFY_WITH_TIMEOUT(source->property("ready").toBool() && centreOf(source).isValid(), 20000);
  EXPECT_LT(centreOf(source).lightness(), 30);  // the first frame: black
  source->setProperty("atSeconds", 0.5);        // a tenth of its length
  QTRY_VERIFY_WITH_TIMEOUT(source->property("ready").toBool() && centreOf(source).lightness() > 200, 20000);
}

}  // namespace
}  // namespace kav::test

#include "gallery_video_screen_test.moc"

namespace kav::test {
namespace {

// Every player panel: the keys while it has focus, volume with mute, and full screen.
TEST_F(GalleryVideoScreenTest, PlayerKeysVolumeMuteAndFullScreen) {
  // Twelve seconds leave room for two forward steps of 5 seconds before the end.
  ASSERT_NO_FATAL_FAILURE(showPanelOverClip(QStringLiteral("twelve.mp4"), 12, 560, QSize(600, 560)));
  QWindow* window = m_view->window();
  // Items get active focus when their window is active, so activation is requested before the
  // panel's focus is awaited.
  window->requestActivate();
  QQuickItem* panel = named(QStringLiteral("panel"));
  QObject* player = m_view->root()->property("player").value<QObject*>();
  QObject* audio = player->property("audioOutput").value<QObject*>();
  ASSERT_NE(audio, nullptr);
  QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("playPauseButton"))->isEnabled(), 20000);
  QTRY_VERIFY(panel->hasActiveFocus());

  const auto position = [&] { return player->property("position").toLongLong(); };
  QTest::keyClick(window, Qt::Key_Right);
  // The steps go from 0 to 5, to 10 and back to 5 seconds. The 100 ms of slack equal one frame of
  // this clip at 10 frames per second.
  QTRY_VERIFY(position() >= 4900);
  QTest::keyClick(window, Qt::Key_Right);
  QTRY_VERIFY(position() >= 9900);
  QTest::keyClick(window, Qt::Key_Left);
  QTRY_VERIFY(position() <= 5100 && position() >= 4900);

  QTest::keyClick(window, Qt::Key_Space);
  QTRY_COMPARE(player->property("playbackState").toInt(), 1);  // playing
  QTest::keyClick(window, Qt::Key_Space);
  QTRY_COMPARE(player->property("playbackState").toInt(), 2);  // paused

  EXPECT_FALSE(audio->property("muted").toBool());
  QTest::keyClick(window, Qt::Key_M);
  QTRY_VERIFY(audio->property("muted").toBool());
  // The button's accessible name follows the sound: after muting by key it offers to unmute, and
  // clicking it undoes what the key did.
  EXPECT_NE(accessible(QStringLiteral("Unmute")), nullptr);
  click(accessible(QStringLiteral("Unmute")));
  QTRY_VERIFY(!audio->property("muted").toBool());
  QQuickItem* volume = named(QStringLiteral("volumeSlider"));
  ASSERT_NE(volume, nullptr);
  // Dragging the volume to its left end silences the sound.
  const QPoint right = volume->mapToScene(QPointF(volume->width() - 6, volume->height() / 2)).toPoint();
  const QPoint left = volume->mapToScene(QPointF(2, volume->height() / 2)).toPoint();
  QTest::mousePress(window, Qt::LeftButton, {}, right);
  // The pointer moves in eighths of the way, 10 ms apart, so the slider receives a drag and not a
  // jump from press to release.
  for (int step = 1; step <= 8; ++step) QTest::mouseMove(window, right + (left - right) * step / 8, 10);
  QTest::mouseRelease(window, Qt::LeftButton, {}, left);
  // Compared with 0.05 and not with zero, because the release lands 2 pixels inside the slider's
  // left edge.
  QTRY_VERIFY(audio->property("volume").toReal() < 0.05);

  // F goes full screen and Escape comes back, with the keys still working in between.
  panel->forceActiveFocus();
  QTest::keyClick(window, Qt::Key_F);
  QObject* full = panel->findChild<QObject*>(QStringLiteral("fullScreenPlayer"));
  ASSERT_NE(full, nullptr);
  QTRY_VERIFY(full->property("opened").toBool());
  QTRY_COMPARE(window->visibility(), QWindow::FullScreen);
  // The player was left paused, so one Space sent during full screen must bring it back to
  // playing.
  QTest::keyClick(window, Qt::Key_Space);
  QTRY_COMPARE(player->property("playbackState").toInt(), 1);
  QTest::keyClick(window, Qt::Key_Escape);
  QTRY_VERIFY(!full->property("opened").toBool());
  QTRY_VERIFY(window->visibility() != QWindow::FullScreen);
  // With focus back on the panel, its keys go on working after full screen.
  EXPECT_TRUE(panel->hasActiveFocus());
}

// In a phone-wide panel every control still fits: sound and full screen sit beside the seek bar.
TEST_F(GalleryVideoScreenTest, NarrowPanelKeepsEveryControlInside) {
  ASSERT_NO_FATAL_FAILURE(showPanelOverClip(QStringLiteral("two.mp4"), 2, 380, QSize(412, 560)));
  QQuickItem* panel = named(QStringLiteral("panel"));
  QTRY_VERIFY_WITH_TIMEOUT(named(QStringLiteral("playPauseButton"))->isEnabled(), 20000);
  for (const char* name : {"Restart", "Back 5 seconds", "Play", "Forward 5 seconds", "Mute", "Full screen", "Seek"}) {
    QQuickItem* control = accessible(QString::fromLatin1(name));
    ASSERT_NE(control, nullptr) << name;
    // A control's own x counts from its direct parent, so its rectangle is mapped into the panel
    // before the edges are compared.
    const QRectF box = control->mapRectToItem(panel, QRectF(0, 0, control->width(), control->height()));
    EXPECT_GE(box.left(), 0) << name;
    EXPECT_LE(box.right(), panel->width()) << name;
  }
  // Full screen is entered with the button here, as the F key is covered by the test above; Escape
  // must leave it just the same.
  click(accessible(QStringLiteral("Full screen")));
  QObject* full = panel->findChild<QObject*>(QStringLiteral("fullScreenPlayer"));
  ASSERT_NE(full, nullptr);
  QTRY_VERIFY(full->property("opened").toBool());
  QTest::keyClick(m_view->window(), Qt::Key_Escape);
  QTRY_VERIFY(!full->property("opened").toBool());
}

}  // namespace
}  // namespace kav::test
