// Peak resident memory of the library's card grid holding 300 videos, scrolled end to end,
// against the same screen with an empty library. Each case runs in a child process of its own
// so both peaks are measured from the same start.
//
//   library_memory_bench            runs both cases and prints the difference and the ratio
//   library_memory_bench --case N   shows a library of N records and prints its peak (kB)

#include "core/navigation/navigation.h"
#include "bench_support.h"
#include "core/design/font_registry.h"
#include "core/platform/paths.h"
#include "core/process_singleton.h"
#include "core/storage/box_store.h"
#include "core/widgets/thumbnail_cache.h"
#include "video_engine/ffmpeg/desktop_media_probe.h"
#include "features/library/gallery_controller.h"
#include "features/library/local_export_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QCoro/QCoroTask>
#include <cstdio>
#include <functional>

namespace {

// Depth-first search over the visual tree (childItems, not QObject children), starting with the
// root itself. The first item with the name wins; a null root or no match gives null.
QQuickItem* findNamed(QQuickItem* root, const QString& name) {
  if (!root) return nullptr;
  if (root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems())
    if (QQuickItem* found = findNamed(child, name)) return found;
  return nullptr;
}

// Drives a task to its end from ordinary code. A small coroutine awaits it and sets the flag,
// while the loop below keeps delivering the events the task may depend on. The coroutine refers to
// this frame's locals, so the function must not return before the flag is set.
template <typename T>
void wait(QCoro::Task<T> task) {
  bool done = false;
  auto runner = [&]() -> QCoro::Task<> {
    co_await std::move(task);
    done = true;
  };
  auto running = runner();
  while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The body of one child process: fills a temporary library, shows it, scrolls it and prints the
// peak. Returns 1 if the QML cannot be created. The view is declared after the gallery and the
// thumbnail cache, so it is destroyed before them.
int runCase(int count) {
  QTemporaryDir root;
  const QString videos = root.filePath(QStringLiteral("videos"));
  QDir().mkpath(videos);
  QList<kav::LocalExportRecord> records;
  // With a count of 0 no clip is made and the list stays empty; everything after this block runs
  // the same for both cases, so the difference comes from the records.
  if (count > 0) {
    const QString clip = kav::paths::join(videos, QStringLiteral("clip.mp4"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc=size=64x112:rate=10:duration=1"),
                  QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), clip});
    ffmpeg.waitForFinished(60000);
    // One generated clip is copied for each record, so every record has a path of its own: i = 299
    // gives video-299.mp4 and an id ending in 299.
    for (int i = 0; i < count; ++i) {
      const QString path = kav::paths::join(videos, QStringLiteral("video-%1.mp4").arg(i));
      QFile::copy(clip, path);
      kav::LocalExportRecord record;
      record.id = QString::number(1'700'000'000'000'000LL + i);
      record.outputPath = path;
      record.preset = QStringLiteral("Reels / Shorts / TikTok");
      record.width = 1080;
      record.height = 1920;
      record.durationSeconds = 1;
      // One second apart in microseconds, so no two records share a creation time.
      record.createdAtMicroseconds = 1'741'348'800'000'000LL + i * 1'000'000LL;
      records.append(record);
    }
  }

  QSettings settings(root.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
  kav::BoxStore boxes(root.path());
  kav::LocalExportStoreHolder stores([&] { return kav::BoxLocalExportStore::open(boxes, settings); });
  // The lambda is called at once and its closure is a temporary. It lives until this whole
  // statement ends, which is after wait() returns, so the captured references stay valid across
  // both suspensions.
  wait([&]() -> QCoro::Task<> {
    kav::LocalExportStore* store = co_await stores.store();
    co_await store->saveAll(records);
  }());
  kav::GalleryController gallery(stores);
  wait(gallery.ready());
  kav::DesktopMediaProbe probe;
  kav::ThumbnailCache thumbnails(root.filePath(QStringLiteral("thumbs")), probe);
  // Both pointers are to locals of this function and are set before the QML is created, so objects
  // made by it can already find them.
  kav::ProcessSingleton<kav::GalleryController>::setInstance(&gallery);
  kav::ProcessSingleton<kav::ThumbnailCache>::setInstance(&thumbnails);

  // Qt Quick Controls takes its style when its QML is first loaded, so this has to come before the
  // component is created.
  QQuickStyle::setStyle(QStringLiteral("Material"));
  kav::installNavigationSingletons();
  kav::fonts::loadAll();
  QQuickView view;
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  QQmlComponent component(view.engine());
  component.setData("import QtQuick\nimport Kavendum.Library\nGalleryView { }\n", QUrl());
  auto* item = qobject_cast<QQuickItem*>(component.create());
  if (!item) {
    std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return 1;
  }
  view.setContent(QUrl(), &component, item);
  view.resize(1280, 800);
  view.show();
  QTest::qWaitForWindowExposed(&view);
  QTest::qWait(500);

  // Scroll the grid end to end, a screen at a time, letting each screen's thumbnails load.
  if (auto* grid = findNamed(item, QStringLiteral("galleryGrid"))) {
    for (;;) {
      // Read again on each pass, since the content height can change while delegates load. With
      // content 2000 high in a grid of 800, maxY is 1200 and contentY goes 0, 800, 1200, then the
      // loop ends. Content that fits gives maxY of 0 or less and ends it at once; the 1 pixel
      // margin absorbs rounding.
      const double maxY = grid->property("contentHeight").toDouble() - grid->height();
      const double y = grid->property("contentY").toDouble();
      if (y >= maxY - 1) break;
      grid->setProperty("contentY", std::min(maxY, y + grid->height()));
      QTest::qWait(300);
    }
  }
  QTest::qWait(1500);
  kav::bench::reportPeak();
  return 0;
}

// Turns a failed child into -1, which main() rejects together with a peak of 0.
qint64 childPeak(const QString& program, int count) {
  const kav::bench::ChildRun run = kav::bench::runChild(program, {QStringLiteral("--case"), QString::number(count)});
  return run.ok ? run.peakKb : -1;
}

}  // namespace

int main(int argc, char** argv) {
  // Handled before the QCoreApplication below is made: a process may have only one application
  // object, and a case needs the GUI kind for its window.
  if (argc == 3 && QByteArray(argv[1]) == "--case") {
    QGuiApplication app(argc, argv);
    return runCase(QByteArray(argv[2]).toInt());
  }
  QCoreApplication app(argc, argv);
  const QString self = QCoreApplication::applicationFilePath();
  const qint64 empty = childPeak(self, 0);
  const qint64 full = childPeak(self, 300);
  if (empty <= 0 || full <= 0) {
    std::fprintf(stderr, "library_memory: a case failed (empty %lld kB, full %lld kB)\n", empty, full);
    return 1;
  }
  std::printf("library_memory: peak RSS empty library %.1f MB, 300 videos scrolled %.1f MB\n", empty / 1024.0,
              full / 1024.0);
  std::printf("library_memory: difference %.1f MB (budget 150 MB), ratio %.2f\n", (full - empty) / 1024.0,
              double(full) / double(empty));
  // Exit code 0 is within budget, 2 is over it and 1 above is a failed case. Peaks of 204800 and
  // 307200 kB differ by 100 MB, a ratio of 1.50, and give 0; a difference of exactly 150 MB gives
  // 2.
  return (full - empty) / 1024.0 < 150.0 ? 0 : 2;
}
