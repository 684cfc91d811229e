#include "composition_root.h"

#include "app/app_services.h"
#include "core/api/api_client.h"
#include "core/auth/auth_controller.h"
#include "core/auth/auth_repository.h"
#include "core/auth/sign_in_flow.h"
#include "core/auth/token_storage.h"
#include "core/design/font_registry.h"
#include "core/jobs/background_job_feed.h"
#include "core/jobs/running_work.h"
#include "core/navigation/navigation.h"
#include "core/platform/app_directories.h"
#include "core/platform/app_settings_opener.h"
#include "core/platform/desktop_audio_player.h"
#include "core/platform/desktop_audio_recorder.h"
#include "core/platform/cache_folder.h"
#include "core/platform/graphics_warm_up.h"
#include "core/platform/media_actions.h"
#include "core/platform/paths.h"
#include "core/platform/review_facility.h"
#include "core/platform/temporary_files.h"
#include "core/platform/url_opener.h"
#include "core/process_singleton.h"
#include "core/promotions/promotions_client.h"
#include "core/storage/app_preferences.h"
#include "core/storage/box_store.h"
#include "core/storage/box_store_relocation.h"
#include "shared/video_tools/video_tool_support.h"
#include "core/widgets/thumbnail_cache.h"
#include "features/convert/convert_controller.h"
#include "features/editor/controller/editor_controller.h"
#include "features/editor/export/backend_export_reporter.h"
#include "features/editor/export/editor_export_source.h"
#include "features/editor/export/export_controller.h"
#include "features/editor/narration/narration_services.h"
#include "features/html_to_video/html_to_video_controller.h"
#include "features/html_to_video/html_to_video_service.h"
#include "features/library/gallery_controller.h"
#include "features/library/gallery_video_library.h"
#include "features/loop_images/loop_images_controller.h"
#include "features/silence/silence_controller.h"
#include "features/speed/speed_controller.h"
#include "features/watermark/watermark_controller.h"
#include "video_engine/ffmpeg/desktop_ffmpeg_video_engine.h"
#include "video_engine/ffmpeg/ffmpeg_audio_encoder.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QSettings>
#include <QUrl>

// Every process-wide object is made here from one set of services, on its first use. A feature
// receives what it needs through its constructor and never looks for a service itself.

namespace kav {

namespace {

// The services of the latest start; earlier ones stay alive for the objects made from them.
AppServices* currentServices = nullptr;

// A shared pointer that does not own `object`, for services that outlive whoever holds it.
template <typename T>
std::shared_ptr<T> unowned(T& object) {
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

// Read per request: the session may have been restored or ended since.
std::optional<QString> currentSessionToken() {
  const auto session = AuthController::instance()->currentSession();
  if (!session) return std::nullopt;
  return session->token;
}

void installPlatformServices(AppServices& services) {
  ProcessSingleton<FilePicker>::setInstance(&services.filePicker);
  ProcessSingleton<MediaActions>::setFactory(
      [&services] { return new MediaActions(services.share, services.saveDialog, services.videosFolder); });
  ProcessSingleton<ReviewFacility>::setFactory([] { return new DesktopReviewFacility; });
  ProcessSingleton<AppSettingsOpener>::setFactory([] { return new DesktopAppSettingsOpener; });
  ProcessSingleton<UrlOpener>::setFactory([] { return new DesktopUrlOpener; });
  // Thumbnails can be made again: they belong in the cache folder, not with the user's data.
  ProcessSingleton<ThumbnailCache>::setFactory([&services] {
    return new ThumbnailCache(paths::join(applicationCacheFolder(), QStringLiteral("Kavendum Thumbnails")),
                              services.thumbnailProbe);
  });
}

// The backend client with the sign-in built on it, and the promotions client; they share the
// one network access manager.
void installOnlineServices(AppServices& services) {
  ProcessSingleton<ApiClient>::setFactory(
      [&services] { return new ApiClient(ApiClientConfig::fromBuild(), services.network()); });
  ProcessSingleton<TokenStorage>::setFactory([] { return new TokenStorage(); });
  ProcessSingleton<AuthRepository>::setFactory([] {
    return new AuthRepository(*ProcessSingleton<ApiClient>::instance(), *ProcessSingleton<TokenStorage>::instance());
  });
  ProcessSingleton<SignInFlow>::setFactory(
      [] { return new SignInFlow(*ProcessSingleton<ApiClient>::instance(), *ProcessSingleton<UrlOpener>::instance()); });
  ProcessSingleton<AuthController>::setFactory([] {
    return new AuthController(*ProcessSingleton<AuthRepository>::instance(), ProcessSingleton<SignInFlow>::instance());
  });
  ProcessSingleton<PromotionsClient>::setFactory(
      [&services] { return new PromotionsClient(PromotionsClient::serviceUrlFromBuild(), services.network()); });
}

// What the Create flow and the quick tools share: the media engine, the library every finished
// video lands in, and the feed of the jobs that run in the background.
void installSharedServices(AppServices& services) {
  ProcessSingleton<KavendumVideoEngine>::setFactory(
      [&services] { return new DesktopFfmpegVideoEngine(services.directories, services.clock); });
  ProcessSingleton<GalleryController>::setFactory(
      [&services] { return new GalleryController(services.libraryStores, &services.trash); });
  ProcessSingleton<VideoLibrary>::setFactory(
      [] { return new GalleryVideoLibrary(*ProcessSingleton<GalleryController>::instance()); });
  ProcessSingleton<BackgroundJobFeed>::setFactory([] { return new BackgroundJobFeed; });
}

// The editor and the export of its project. The editor asks the process-wide picker at each
// pick.
void installCreateFlow(AppServices& services) {
  ProcessSingleton<EditorController>::setInstance(nullptr);
  ProcessSingleton<EditorController>::setFactory([&services] {
    return new EditorController(appPreferences(), services.installedFilePicker, services.mediaProbe,
                                services.directories, services.clock);
  });
  ProcessSingleton<ExportController>::setFactory([&services] {
    // Live as long as the controller, that is for the whole run.
    auto* source = new EditorExportSource(*ProcessSingleton<EditorController>::instance());
    auto* reporter = new BackendExportReporter(*ProcessSingleton<ApiClient>::instance(), currentSessionToken);
    return new ExportController(*source, *ProcessSingleton<KavendumVideoEngine>::instance(),
                                *ProcessSingleton<VideoLibrary>::instance(), *reporter, services.clock,
                                BackgroundJobFeed::instance());
  });
}

// Each narration screen makes its own recorder and player and releases them when it closes; an
// accepted take becomes the editor's narration.
void installNarrationServices(AppServices& services) {
  NarrationServices::install([&services] {
    return NarrationServices{
        .makeRecorder =
            [] {
              return std::unique_ptr<AudioRecorder>(
                  std::make_unique<DesktopAudioRecorder>(std::make_unique<FfmpegAudioEncoder>()));
            },
        .makePlayer = [] { return std::unique_ptr<AudioPlayer>(std::make_unique<DesktopAudioPlayer>()); },
        .clock = unowned<const Clock>(services.clock),
        .stopwatchClock = unowned<const Clock>(services.stopwatchClock),
        .directories = unowned(services.directories),
        .settingsOpener = unowned(*ProcessSingleton<AppSettingsOpener>::instance()),
        .setNarration = [](QString path) -> QCoro::Task<void> {
          co_await ProcessSingleton<EditorController>::instance()->setNarration(std::move(path));
        },
    };
  });
}

// The video tools get their services when they are first shown, so a picker scripted before
// that serves them.
VideoToolServices videoToolServices(AppServices& services) {
  return VideoToolServices{.picker = *ProcessSingleton<FilePicker>::instance(),
                           .probe = services.mediaProbe,
                           .engine = *ProcessSingleton<KavendumVideoEngine>::instance(),
                           .library = *ProcessSingleton<VideoLibrary>::instance(),
                           .directories = services.directories,
                           .clock = services.clock};
}

// One controller per quick tool; a start forgets the ones made before, so the next use begins
// from these services.
void installQuickTools(AppServices& services) {
  ProcessSingleton<ConvertController>::setInstance(nullptr);
  ProcessSingleton<ConvertController>::setFactory([&services] {
    return new ConvertController(services.filePicker, services.folderPicker, services.directories, services.clock);
  });
  ProcessSingleton<HtmlToVideoService>::setInstance(nullptr);
  ProcessSingleton<HtmlToVideoService>::setFactory([&services] {
    return new HtmlToVideoService(*ProcessSingleton<ApiClient>::instance(), services.directories, services.clock,
                                  currentSessionToken);
  });
  ProcessSingleton<HtmlToVideoController>::setInstance(nullptr);
  ProcessSingleton<HtmlToVideoController>::setFactory([] {
    return new HtmlToVideoController(*ProcessSingleton<HtmlToVideoService>::instance(),
                                     *ProcessSingleton<FilePicker>::instance(), BackgroundJobFeed::instance());
  });
  ProcessSingleton<LoopImagesController>::setInstance(nullptr);
  ProcessSingleton<LoopImagesController>::setFactory([&services] {
    return new LoopImagesController(*ProcessSingleton<KavendumVideoEngine>::instance(),
                                    *ProcessSingleton<VideoLibrary>::instance(),
                                    *ProcessSingleton<FilePicker>::instance(), services.clock);
  });
  ProcessSingleton<SilenceController>::setInstance(nullptr);
  ProcessSingleton<SilenceController>::setFactory(
      [&services] { return new SilenceController(videoToolServices(services)); });
  ProcessSingleton<SpeedController>::setInstance(nullptr);
  ProcessSingleton<SpeedController>::setFactory([&services] { return new SpeedController(videoToolServices(services)); });
  ProcessSingleton<WatermarkController>::setInstance(nullptr);
  ProcessSingleton<WatermarkController>::setFactory(
      [&services] { return new WatermarkController(videoToolServices(services)); });
}

void installTemporaryFilesCleaner(AppServices& services) {
  ProcessSingleton<TemporaryFilesCleaner>::setFactory([&services] {
    return new TemporaryFilesCleaner([&services] {
      QStringList inUse;
      // The HTML result on screen stays; so does anything a running export may still write.
      if (ProcessSingleton<HtmlToVideoController>::hasInstance())
        if (const auto shown = ProcessSingleton<HtmlToVideoController>::instance()->state().resultFile()) inUse << *shown;
      return TemporaryFilesPlan{
          .temporaryFolder = services.directories.temporary(),
          .thumbnailsFolder = paths::join(applicationCacheFolder(), QStringLiteral("Kavendum Thumbnails")),
          .exportsFolder = paths::join(services.directories.documents(), QStringLiteral("Kavendum Exports")),
          .inUse = inUse,
          .staleBefore = QDateTime::currentDateTime().addSecs(-3600)};
    });
  });
}

// Asks only controllers that exist: one never made has nothing running.
template <typename Controller>
RunningWork::Kind runsOf(std::function<bool(Controller&)> running, std::function<void(Controller&)> stop) {
  return RunningWork::Kind{
      .running = [running] {
        return ProcessSingleton<Controller>::hasInstance() && running(*ProcessSingleton<Controller>::instance());
      },
      .stop = [stop] { stop(*ProcessSingleton<Controller>::instance()); }};
}

// Every run a quit would cut short.
void installRunningWork() {
  ProcessSingleton<RunningWork>::setInstance(nullptr);
  ProcessSingleton<RunningWork>::setFactory([] {
    auto* work = new RunningWork({}, nullptr);
    work->add(runsOf<ExportController>([](auto& c) { return c.state().isRunning(); },
                                       [](auto& c) { (void)c.cancel(); }));
    work->add(runsOf<HtmlToVideoController>([](auto& c) { return c.running(); }, [](auto& c) { c.cancel(); }));
    work->add(runsOf<LoopImagesController>([](auto& c) { return c.state().isRunning; }, [](auto& c) { c.cancel(); }));
    work->add(runsOf<ConvertController>([](auto& c) { return c.isRunning(); }, [](auto& c) { c.cancel(); }));
    work->add(runsOf<SilenceController>([](auto& c) { return c.isRunning(); }, [](auto& c) { c.cancel(); }));
    work->add(runsOf<SpeedController>([](auto& c) { return c.isRunning(); }, [](auto& c) { c.cancel(); }));
    work->add(runsOf<WatermarkController>([](auto& c) { return c.isRunning(); }, [](auto& c) { c.cancel(); }));
    return work;
  });
}

}  // namespace

void prepareKavendum(const AppDirectories& directories, const StartupOptions& options) {
  // The library lives with the application's own data; one left in Documents by an earlier
  // version moves there first. Both wait for the library's first use: the first screen needs
  // neither.
  const QString documents = directories.documents();
  const QString applicationSupport = directories.applicationSupport();
  BoxStore::initializeOnFirstUse(
      [documents, applicationSupport] { return boxStoreFolderAfterRelocation(documents, applicationSupport); });

  // Lives as long as the process, like the preferences wrapper around it.
  auto* store = options.preferencesFile.isEmpty()
                    ? new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kavendum"),
                                    QStringLiteral("Kavendum"))
                    : new QSettings(options.preferencesFile, QSettings::IniFormat);
  bindAppPreferences(new AppPreferences(store));

  // An earlier start's objects stay alive; only the latest tells the desktop about finished jobs.
  if (currentServices) currentServices->jobNotifications.reset();
  currentServices = new AppServices(directories);
  installNavigationSingletons();
  installPlatformServices(*currentServices);
  installOnlineServices(*currentServices);
  installSharedServices(*currentServices);
  installCreateFlow(*currentServices);
  installNarrationServices(*currentServices);
  installQuickTools(*currentServices);
  installTemporaryFilesCleaner(*currentServices);
  installRunningWork();
  currentServices->jobNotifications = std::make_unique<BackgroundJobNotifications>(
      BackgroundJobFeed::instance(), currentServices->notifier,
      [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; });

  startImageFormatWarmUp();
  fonts::loadEssential();
  // Decoded while the first frame is built; the splash waits for them before leaving.
  fonts::startLoadingRemaining();
}

bool loadRootView(QQmlApplicationEngine& engine) {
  if (currentServices) currentServices->qmlEngine = &engine;
  engine.load(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Kavendum/App/qml/Main.qml")));
  return !engine.rootObjects().isEmpty();
}

bool startKavendum(QQmlApplicationEngine& engine, const AppDirectories& directories, const StartupOptions& options) {
  prepareKavendum(directories, options);
  return loadRootView(engine);
}

}  // namespace kav
