// The result page in a real window over a real export (real ffmpeg, real library store). The
// share sheet and the store's review sheet are what this machine cannot have.

#include "../export/ui/export_fixture.h"
#include "core/navigation/home_frame.h"
#include "core/navigation/router.h"
#include "core/design/quick_fixture.h"
#include "core/platform/app_settings_opener.h"
#include "core/platform/media_actions.h"
#include "core/platform/review_facility.h"
#include "core/process_singleton.h"
#include "features/editor/preview/preview_view_model.h"

#include <QCoro/QCoroSignal>
#include <QFileInfo>

namespace kav::test {
namespace {

// Notes each shared path and, while `hold` is set, leaves the share unfinished until release() is
// called. That gives a test time to act in the middle of a share.
class HeldShareFacility final : public QObject, public ShareFacility {
  Q_OBJECT
 public:
  // The path is noted before the wait, so `paths` also counts a share still in progress. `hold`
  // stays set after a release, and the next share then needs a release of its own.
  QCoro::Task<> shareFile(QString path, QString, QString, QRectF) override {
    paths.append(path);
    if (hold) co_await qCoro(this, &HeldShareFacility::released);
  }
  // Resumes only the shares already waiting. A signal is not remembered, so a release sent before
  // the share has begun would be lost.
  void release() { emit released(); }
  QStringList paths;
  bool hold = false;
 signals:
  void released();
};

class CountingReview final : public ReviewFacility {
 public:
  QCoro::Task<bool> isAvailable() override {
    ++checks;
    co_return true;
  }
  QCoro::Task<> requestReview() override {
    ++requests;
    co_return;
  }
  int checks = 0;
  int requests = 0;
};

// Answers as a dialog closed without a choice.
class NoSaveDialog final : public SaveFileDialog {
 public:
  QCoro::Task<std::optional<QString>> chooseDestination(QString, QString, QStringList) override { co_return std::nullopt; }
};

class PreviewScreenTest : public ExportFixture {
 protected:
  // The singletons point at members of this fixture and the base. The router gets home first and
  // the result page on top, so leaving the page has somewhere to return to.
  PreviewScreenTest() {
    prepareQuick();
    bindAppPreferences(&m_preferences);
    ProcessSingleton<ExportController>::setInstance(&m_controller);
    ProcessSingleton<MediaActions>::setInstance(&m_actions);
    ProcessSingleton<ReviewFacility>::setInstance(&m_review);
    ProcessSingleton<Router>::instance()->go(QStringLiteral("/home"));
    ProcessSingleton<Router>::instance()->push(QStringLiteral("/preview"));
  }
  // The view is destroyed while the singletons its page may use still exist. The pointers are then
  // cleared before the members behind them go.
  ~PreviewScreenTest() override {
    m_view.reset();
    ProcessSingleton<ExportController>::setInstance(nullptr);
    ProcessSingleton<MediaActions>::setInstance(nullptr);
    ProcessSingleton<ReviewFacility>::setInstance(nullptr);
  }

  void show() {
    m_view = std::make_unique<QuickView>("import QtQuick\nimport Kavendum.Preview\nPreviewScreen { }\n", QSize(412, 892));
  }
  QQuickItem* accessible(const QString& name) const { return byAccessibleName(m_view->window()->contentItem(), name); }
  // A hidden bar counts as no message, so text left over from an earlier one cannot satisfy a
  // check.
  QString snackText() const {
    QQuickItem* snack = m_view->named(QStringLiteral("pageSnackBar"));
    return snack && snack->isVisible() ? snack->property("message").toString() : QString();
  }
  // The review prompt's delayed check would otherwise outlive this fixture's facility.
  void askedForAReviewBefore() { QCoro::waitFor(m_preferences.setHasRequestedRatingAfterFirstExport()); }
  // The pointer belongs to the page on show; fetch it again after show() or a reset of the view.
  PreviewViewModel* viewModel() const {
    return qobject_cast<PreviewViewModel*>(m_view->root()->property("viewModel").value<QObject*>());
  }

  // Order matters: `m_actions` is built from the three objects declared before it, so they must be
  // constructed first and destroyed after it.
  HeldShareFacility m_share;
  NoSaveDialog m_dialog;
  DesktopVideosFolderSaver m_videosFolderSaver{m_dirs};
  MediaActions m_actions{m_share, m_dialog, m_videosFolderSaver};
  CountingReview m_review;
  std::unique_ptr<QuickView> m_view;
};

TEST(PreviewVideoTitle, DropsFoldersAndTheLastExtension) {
  // Both slash styles separate folders, and only the last extension goes: "clip.final.mp4" becomes
  // "clip.final". A dot in a folder name is no extension, so "/a.b/noext" gives "noext".
  const QList<std::pair<QString, QString>> cases{
      {"/videos/clip.final.mp4", "clip.final"},
      {"C:\\Users\\me\\Kavendum Exports\\kavendum-1.mp4", "kavendum-1"},
      {"plainname", "plainname"},
      {"/a.b/noext", "noext"},
      {"", ""},
  };
  for (const auto& [path, title] : cases) EXPECT_EQ(PreviewViewModel::videoTitleFromPath(path), title) << path.toStdString();
}

// The video's own quality, not a fixed "1080p" for every export.
TEST(PreviewFormatLine, NamesTheShortSideAsTheQualityChoicesDo) {
  // The shorter side decides, whatever the orientation: 1280x720 is 720p and 1080x1920 is 1080p,
  // while 1440 and 2160 read 2K and 4K. With no known size the quality and its separator are
  // dropped.
  const std::pair<QSize, QString> cases[] = {
      {{1280, 720}, QStringLiteral("720p \u00B7 MP4")},  {{1080, 1920}, QStringLiteral("1080p \u00B7 MP4")},
      {{1440, 2560}, QStringLiteral("2K \u00B7 MP4")},   {{3840, 2160}, QStringLiteral("4K \u00B7 MP4")},
      {{854, 480}, QStringLiteral("480p \u00B7 MP4")},   {{0, 0}, QStringLiteral("MP4")},
  };
  for (const auto& [size, line] : cases)
    EXPECT_EQ(PreviewViewModel::formatLineFor(size.width(), size.height()), line) << size.width() << "x" << size.height();
}

TEST_F(PreviewScreenTest, WithoutAResultShowsNoVideoYetAndOpensTheCreateTab) {
  // Starts on another tab, so finding tab 0 at the end proves that the button changed it.
  ProcessSingleton<HomeFrame>::instance()->setCurrentTab(4);
  show();
  ASSERT_NE(accessible(QStringLiteral("No video yet")), nullptr);
  QTest::qWait(100);
  // Without a result the single review try must stay unspent. The prompt stores its flag before
  // its delay, so a short wait is enough to notice a wrong start.
  EXPECT_FALSE(m_preferences.hasRequestedRatingAfterFirstExport());

  click(accessible(QStringLiteral("Create a video")));
  EXPECT_EQ(ProcessSingleton<Router>::instance()->stack(), QStringList{QStringLiteral("/home")});
  EXPECT_EQ(ProcessSingleton<HomeFrame>::instance()->currentTab(), 0);
}

TEST_F(PreviewScreenTest, FinishedExportIsNamedSavedAndAsksForAReviewOnce) {
  seedProject(1);
  runExport();
  // An ASSERT, because the lines below dereference the result.
  ASSERT_TRUE(m_controller.state().isFinished());
  const QString path = m_controller.state().outputPath();
  show();
  EXPECT_EQ(m_view->named(QStringLiteral("previewVideoTitle"))->property("text").toString(),
            QFileInfo(path).completeBaseName());
  const ExportResult& result = *m_controller.state().result;
  EXPECT_EQ(m_view->named(QStringLiteral("previewFormatLine"))->property("text").toString(),
            PreviewViewModel::formatLineFor(result.width, result.height));
  // The prompt waits 1.5 seconds before it asks, so the time limit has to be well above that.
  QTRY_COMPARE_WITH_TIMEOUT(m_review.requests, 1, 10000);
  EXPECT_TRUE(m_preferences.hasRequestedRatingAfterFirstExport());

  click(accessible(QStringLiteral("Save to Camera Roll")));
  QTRY_COMPARE_WITH_TIMEOUT(snackText(), QStringLiteral("Saved to your Camera Roll."), 10000);
  // The copy keeps the export's file name and lands in a Kavendum folder under the videos folder.
  EXPECT_TRUE(QFileInfo(m_dirs.videos() + QStringLiteral("/Kavendum/") + QFileInfo(path).fileName()).isFile());

  // A later result page does not ask again.
  m_view.reset();
  show();
  // Longer than the prompt's 1500 ms delay, so a second availability check would have been counted
  // by now.
  QTest::qWait(1800);
  EXPECT_EQ(m_review.checks, 1);
}

TEST_F(PreviewScreenTest, WhileSharingTheOtherActionsDoNothing) {
  askedForAReviewBefore();
  seedProject(1);
  runExport();
  show();
  // Set before the click, so the share stays open while the other actions are tried.
  m_share.hold = true;
  click(accessible(QStringLiteral("Save & Share")));
  QTRY_VERIFY(viewModel()->sharing());
  ASSERT_NE(accessible(QStringLiteral("Preparing…")), nullptr);

  click(accessible(QStringLiteral("Save to Camera Roll")));
  click(accessible(QStringLiteral("Reels")));
  click(accessible(QStringLiteral("More")));
  // Called directly as well, past the buttons, so the view model itself has to refuse while a
  // share is running.
  viewModel()->save();
  viewModel()->share(nullptr);
  QTest::qWait(100);
  EXPECT_EQ(m_share.paths.size(), 1);
  EXPECT_FALSE(viewModel()->saving());
  // No folder means that none of the save attempts copied a file.
  EXPECT_FALSE(QDir(m_dirs.videos() + QStringLiteral("/Kavendum")).exists());

  m_share.release();
  QTRY_VERIFY(!viewModel()->sharing());
  click(accessible(QStringLiteral("TikTok")));
  // Wait for the second path before releasing: it shows that this share has reached its own wait.
  QTRY_COMPARE(m_share.paths.size(), 2);
  m_share.release();
  QTRY_VERIFY(!viewModel()->sharing());
}

TEST_F(PreviewScreenTest, MissingFileShowsTheEmptyViewAndKeepsTheReviewTry) {
  seedProject(1);
  runExport();
  // The controller still reports a finished export, so the page has to look for the file itself.
  // The flag stays false, which leaves the review try for a later result.
  QFile::remove(m_controller.state().outputPath());
  show();
  ASSERT_NE(accessible(QStringLiteral("No video yet")), nullptr);
  QTest::qWait(200);
  EXPECT_FALSE(m_preferences.hasRequestedRatingAfterFirstExport());
}

TEST_F(PreviewScreenTest, SharingAFileDeletedAfterTheBuildReportsIt) {
  askedForAReviewBefore();
  seedProject(1);
  runExport();
  show();
  // Removed after the page was built with the file present, so only a check at the time of sharing
  // can catch it. The share facility must not be reached.
  QFile::remove(m_controller.state().outputPath());
  click(accessible(QStringLiteral("Save & Share")));
  QTRY_COMPARE(snackText(), QStringLiteral("That video is no longer available. Please export again."));
  EXPECT_TRUE(m_share.paths.isEmpty());
}

}  // namespace
}  // namespace kav::test

#include "preview_screen_test.moc"
