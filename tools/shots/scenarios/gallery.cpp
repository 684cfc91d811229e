// The "Library" tab: empty, with a few real videos (grid on the desktop, list when narrow), a
// selection, the delete question and one video's own screen.
#include "../scenario.h"
#include "../shot_steps.h"

#include "core/platform/paths.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"
#include "core/storage/box_store.h"
#include "features/library/gallery_controller.h"
#include "features/library/local_export_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QCoro/QCoroTask>

namespace kav::shots {
namespace {

constexpr int kLibraryTab = 1;

struct SampleVideo {
  const char* source;  // an ffmpeg test source
  const char* preset;
  int width;
  int height;
  int seconds;
};

const SampleVideo kSamples[] = {
    {"testsrc2=size=180x320:rate=10", "Reels / Shorts / TikTok", 1080, 1920, 12},
    {"smptehdbars=size=320x180:rate=10", "YouTube", 1920, 1080, 34},
    {"mandelbrot=size=240x240:rate=10", "Square Post", 1080, 1080, 8},
    {"rgbtestsrc=size=180x320:rate=10", "Remove Silence", 720, 1280, 47},
    {"testsrc=size=180x320:rate=10", "Speed 2x", 1080, 1920, 21},
    {"cellauto=size=240x300:rate=10", "Loop image", 1080, 1350, 6},
};

// The clips are made once per run and copied into each shot's own folders.
QString sampleClip(int index) {
  static QTemporaryDir folder;
  const QString path = paths::join(folder.path(), QStringLiteral("sample-%1.mp4").arg(index));
  if (QFile::exists(path)) return path;
  QProcess ffmpeg;
  ffmpeg.start(paths::executableName(QStringLiteral("ffmpeg")),
               {QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
                QStringLiteral("lavfi"), QStringLiteral("-i"),
                QString::fromLatin1(kSamples[index].source), QStringLiteral("-t"), QStringLiteral("1"), QStringLiteral("-pix_fmt"),
                QStringLiteral("yuv420p"), path});
  ffmpeg.waitForFinished(60000);
  return path;
}

}  // namespace

// A library list of its own over this shot's store, as a fresh process would open. The one the
// start-up wiring makes keeps the store of the first shot, whose folder is gone by the next.
GalleryController& freshShotLibrary() {
  auto* stores = new LocalExportStoreHolder([] {
    return std::unique_ptr<LocalExportStore>(BoxLocalExportStore::open(BoxStore::instance(), *appPreferences().store()));
  });
  // The shots' private data folder holds its Trash, as the application's does.
  static DesktopTrash trash;
  auto* library = new GalleryController(*stores, &trash);
  ProcessSingleton<GalleryController>::setInstance(library);
  QCoro::waitFor(library->ready());
  return *library;
}

namespace {

void seedLibrary(const SeedContext& context, int count) {
  QCoro::waitFor(appPreferences().setHasSeenOnboarding());
  GalleryController& library = freshShotLibrary();
  const QString exports = paths::join(context.documents, QStringLiteral("Kavendum Exports"));
  QDir().mkpath(exports);
  const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000;
  // Oldest first, so the first sample ends at the top.
  for (int i = count - 1; i >= 0; --i) {
    const SampleVideo& sample = kSamples[i];
    LocalExportRecord record;
    const qint64 created = now - qint64(i) * 26 * 3600 * 1'000'000LL;
    record.id = QString::number(created);
    record.outputPath = paths::join(exports, QStringLiteral("kavendum_%1.mp4").arg(created));
    QFile::copy(sampleClip(i), record.outputPath);
    record.preset = QString::fromUtf8(sample.preset);
    record.width = sample.width;
    record.height = sample.height;
    record.durationSeconds = sample.seconds;
    record.createdAtMicroseconds = created;
    QCoro::waitFor(library.addRecord(record));
  }
}

QString titleOf(int index) {
  return QStringLiteral("%1 · %2×%3")
      .arg(QString::fromUtf8(kSamples[index].preset))
      .arg(kSamples[index].width)
      .arg(kSamples[index].height);
}

void selectTwo(QQuickWindow* window) {
  clickAccessible(window, QStringLiteral("Select"));
  waitMs(200);
  clickAccessible(window, titleOf(0));
  clickAccessible(window, titleOf(2));
}

void addLibraryScenario(const QString& name, int count, std::function<void(QQuickWindow*)> steps = {}) {
  Scenario scenario;
  scenario.name = name;
  scenario.seed = [count](const SeedContext& context) { seedLibrary(context, count); };
  scenario.tab = kLibraryTab;
  scenario.sidebarCollapsed = false;
  scenario.steps = std::move(steps);
  addScenario(scenario);
}

bool registerGalleryScenarios() {
  addLibraryScenario(QStringLiteral("library-empty"), 0);
  addLibraryScenario(QStringLiteral("library-videos"), 6, [](QQuickWindow*) { waitMs(8000); });
  addLibraryScenario(QStringLiteral("library-selection"), 6, [](QQuickWindow* window) {
    selectTwo(window);
    waitMs(1200);
  });
  addLibraryScenario(QStringLiteral("library-delete-dialog"), 6, [](QQuickWindow* window) {
    selectTwo(window);
    clickAccessible(window, QStringLiteral("Delete selected"));
    waitMs(1200);
  });
  addLibraryScenario(QStringLiteral("library-deleted-undo"), 6, [](QQuickWindow* window) {
    selectTwo(window);
    clickAccessible(window, QStringLiteral("Delete selected"));
    waitMs(800);
    clickAccessible(window, QStringLiteral("Move to Trash"));
    waitMs(1500);
  });
  addLibraryScenario(QStringLiteral("library-video-screen"), 3, [](QQuickWindow* window) {
    waitMs(300);
    clickAccessible(window, titleOf(0));
    // Long enough for the player to open the clip and show a frame.
    waitMs(6000);
  });
  // The video screen's own delete question, drawn over that screen.
  addLibraryScenario(QStringLiteral("library-video-delete-dialog"), 3, [](QQuickWindow* window) {
    waitMs(300);
    clickAccessible(window, titleOf(0));
    waitMs(1500);
    clickAccessible(window, QStringLiteral("Delete"));
    waitMs(1200);
  });
  addLibraryScenario(QStringLiteral("player-full-screen"), 3, [](QQuickWindow* window) {
    waitMs(300);
    clickAccessible(window, titleOf(0));
    waitMs(5000);
    clickAccessible(window, QStringLiteral("Full screen"));
    waitMs(2000);
  });
  return true;
}

const bool galleryScenariosRegistered = registerGalleryScenarios();

}  // namespace
}  // namespace kav::shots
