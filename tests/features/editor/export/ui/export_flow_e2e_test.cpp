// The user's main path through the real root view: a seeded project of three photos, "/export"
// with the real ffmpeg, the result page naming the file, and the "Library" tab listing it. Only
// the share sheet and the file picker's user are fakes.

#include "core/jobs/running_work.h"
#include "export_fixture.h"
#include "core/navigation/home_frame.h"
#include "core/navigation/router.h"
#include "core/navigation/toast_center.h"
#include "core/design/quick_fixture.h"
#include "core/platform/app_settings_opener.h"
#include "core/platform/media_actions.h"
#include "core/platform/review_facility.h"
#include "support/promotion_services.h"
#include "core/widgets/thumbnail_cache.h"
#include "video_engine/ffmpeg/desktop_media_probe.h"

#include <QCoro/QCoroTask>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

namespace kav::test {
namespace {

// Finishes at once without opening anything, so no system sheet can block the run.
class NoShare final : public ShareFacility {
 public:
  QCoro::Task<> shareFile(QString, QString, QString, QRectF) override { co_return; }
};
class NoSaveDialog final : public SaveFileDialog {
 public:
  // No destination is returned, as if the user had closed the dialog.
  QCoro::Task<std::optional<QString>> chooseDestination(QString, QString, QStringList) override { co_return std::nullopt; }
};

// Registers the fixture's own parts as the process-wide instances before any QML is loaded, so the
// screens work on the same editor, controller and gallery that the test inspects.
class ExportFlowEndToEnd : public ExportFixture {
 protected:
  ExportFlowEndToEnd() {
    prepareQuick();
    installPromotionServices();
    bindAppPreferences(&m_preferences);
    ProcessSingleton<EditorController>::setInstance(&m_editor);
    ProcessSingleton<FilePicker>::setInstance(&m_picker);
    ProcessSingleton<ExportController>::setInstance(&m_controller);
    ProcessSingleton<GalleryController>::setInstance(&m_gallery);
    ProcessSingleton<MediaActions>::setInstance(&m_actions);
    ProcessSingleton<ReviewFacility>::setInstance(&m_review);
    ProcessSingleton<AppSettingsOpener>::setInstance(&m_settingsOpener);
    ProcessSingleton<ThumbnailCache>::setInstance(&m_thumbnails);
    ProcessSingleton<BackgroundJobFeed>::setInstance(&m_jobs);
    ProcessSingleton<RunningWork>::setInstance(&m_runningWork);
  }
  ~ExportFlowEndToEnd() override {
    // The screens go first, while the controllers and the thumbnail cache they use are still
    // alive; those are members and are destroyed only after this body.
    m_engineQml.reset();
    // The thumbnail requests the screens made end too, so none is left suspended.
    m_thumbnails.stopAll();
    // Suspended requests need turns of the event loop to end, so the destructor keeps it running
    // until none is pending and m_thumbnails can be destroyed.
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_thumbnails.pendingRequests() == 0; }));
  }

  RunningWork m_runningWork{{}, nullptr};

  // Null when the QML failed to load, since value(0) of an empty list is null. The two lookups
  // below dereference the window, so they may be used only after the test has asserted that it
  // exists.
  QQuickWindow* window() const { return qobject_cast<QQuickWindow*>(m_engineQml->rootObjects().value(0)); }
  QQuickItem* accessible(const QString& name) const { return byAccessibleName(window()->contentItem(), name); }
  QQuickItem* named(const QString& name) const { return byObjectName(window()->contentItem(), name); }

  NoShare m_share;
  NoSaveDialog m_dialog;
  DesktopVideosFolderSaver m_videosFolderSaver{m_dirs};
  MediaActions m_actions{m_share, m_dialog, m_videosFolderSaver};
  DesktopReviewFacility m_review;
  DesktopAppSettingsOpener m_settingsOpener;
  DesktopMediaProbe m_thumbnailProbe;
  ThumbnailCache m_thumbnails{m_dirs.temporary() + QStringLiteral("/thumbs"), m_thumbnailProbe};
  std::unique_ptr<QQmlApplicationEngine> m_engineQml;
};

TEST_F(ExportFlowEndToEnd, ExportLandsOnThePreviewAndInTheLibrary) {
  // Asked before: the review prompt's delayed check would outlive this fixture's facility.
  QCoro::waitFor(m_preferences.setHasRequestedRatingAfterFirstExport());
  seedProject(3);
  Router* router = ProcessSingleton<Router>::instance();
  // Puts "/home" at the bottom of the stack before "/export" is pushed, which is what the stack
  // check after the export relies on.
  router->go(QStringLiteral("/home"));

  m_engineQml = std::make_unique<QQmlApplicationEngine>();
  m_engineQml->load(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Kavendum/App/qml/Main.qml")));
  ASSERT_NE(window(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));

  router->push(QStringLiteral("/export"));
  // A short export can be over before its page is seen, so either the button of the running page
  // or the finished state is accepted.
  QTRY_VERIFY_WITH_TIMEOUT(accessible(QStringLiteral("Cancel export")) != nullptr || m_controller.state().isFinished(), 20000);

  // The progress page replaces itself, so "back" will not return to it.
  QTRY_COMPARE_WITH_TIMEOUT(router->currentPath(), QStringLiteral("/preview"), 120000);
  EXPECT_EQ(router->stack(), (QStringList{QStringLiteral("/home"), QStringLiteral("/preview")}));
  const QString output = m_controller.state().outputPath();
  ASSERT_TRUE(QFileInfo(output).isFile());
  // The page shows the file name without its last suffix: "clip.mp4" would be looked up as "clip".
  QTRY_VERIFY_WITH_TIMEOUT(accessible(QFileInfo(output).completeBaseName()) != nullptr, 10000);
  EXPECT_EQ(ProcessSingleton<ToastCenter>::instance()->text(), QStringLiteral("Export complete ✓"));

  // The tab is chosen before the route changes, so "/home" comes up with the library list showing.
  ProcessSingleton<HomeFrame>::instance()->setCurrentTab(1);
  router->go(QStringLiteral("/home"));
  const QSize size = m_editor.state().outputResolution();
  // The library entry is looked up by preset label and output size, not by file name, so the text
  // has to be put together exactly as the list shows it.
  const QString title = QStringLiteral("%1 · %2×%3").arg(m_editor.state().preset.label).arg(size.width()).arg(size.height());
  QTRY_VERIFY_WITH_TIMEOUT(accessible(title) != nullptr, 20000);
}

}  // namespace
}  // namespace kav::test
