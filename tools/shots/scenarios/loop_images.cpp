// The "Loop images" tab: empty; a batch after a run (done, failed and newly added images); and
// a batch while it renders.
#include "../scenario.h"
#include "../shot_fixtures.h"
#include "../shot_steps.h"

#include "core/platform/app_directories.h"
#include "core/platform/clock.h"
#include "core/platform/file_picker.h"
#include "core/platform/paths.h"
#include "core/storage/app_preferences.h"
#include "core/storage/box_store.h"
#include "video_engine/ffmpeg/desktop_ffmpeg_video_engine.h"
#include "features/library/gallery_controller.h"
#include "features/library/gallery_video_library.h"
#include "features/library/local_export_store.h"
#include "features/loop_images/loop_images_controller.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

namespace kav::shots {
namespace {

// Registers five scenarios while the program's statics are initialised. Each seed goes through
// freshController, which installs a new controller as the process-wide one, so no shot starts with
// images left by another. The batch and cancelled seeds also run convertAll to its end before they
// return, while the rendering scenario leaves the conversion to its steps, so that it is still
// going afterwards. Steps find items by object name to scroll the page, or click by accessible
// text.
constexpr int kLoopImagesTab = 4;

// A controller over its own engine and library (a box store in the shot's folders), so that
// what a shot renders never reaches the later shots' library screens. Everything here lives
// as long as the process, like the process-wide objects it stands in for.
LoopImagesController& freshController(const SeedContext& context) {
  QCoro::waitFor(appPreferences().setHasSeenOnboarding());
  // One clock serves every controller and engine built by later calls, so it has to outlive them
  // all.
  static SystemClock clock;
  auto* folders = new ShotFolders(context);
  auto* engine = new DesktopFfmpegVideoEngine(*folders, clock);
  // A store and a settings file of their own names, apart from BoxStore::instance() and the
  // application's preferences.
  auto* boxes = new BoxStore(paths::join(context.applicationSupport, QStringLiteral("loop-shot")));
  auto* settings = new QSettings(paths::join(context.applicationSupport, QStringLiteral("loop-shot.ini")), QSettings::IniFormat);
  // The pointers are captured by value, so the holder can still open the store after this
  // function's locals are gone.
  auto* stores = new LocalExportStoreHolder([boxes, settings] { return BoxLocalExportStore::open(*boxes, *settings); });
  auto* library = new GalleryController(*stores);
  auto* recorder = new GalleryVideoLibrary(*library);
  // The file picker is dereferenced here, so its process-wide instance must be set before a seed
  // runs.
  auto* controller = new LoopImagesController(*engine, *recorder, *ProcessSingleton<FilePicker>::instance(), clock);
  ProcessSingleton<LoopImagesController>::setInstance(controller);
  // Waits for the library to load before a caller can start a render whose result goes into it.
  QCoro::waitFor(library->ready());
  return *controller;
}

// Small real pictures (a two-colour split, so the crop shows), so a render in the shot is real.
QStringList writePictures(const QString& folder, const QStringList& names) {
  static const QList<QColor> colours{QColor(0xD9, 0x46, 0xEF), QColor(0x22, 0xD3, 0xEE), QColor(0x8B, 0x5C, 0xF6),
                                     QColor(0xF5, 0x9E, 0x0B), QColor(0x16, 0xA3, 0x4A), QColor(0xEF, 0x44, 0x44)};
  QStringList paths;
  // Even positions are upright and odd ones lie flat. Picture 0 is 64 by 112 in the first colour,
  // with rows 56 to 111 painted over in a darker second colour; picture 5 wraps round to the first
  // colour for its lower half.
  for (qsizetype index = 0; index < names.size(); ++index) {
    const QString path = paths::join(folder, names.at(index));
    QImage picture(index % 2 ? QSize(112, 64) : QSize(64, 112), QImage::Format_RGB32);
    picture.fill(colours.at(index % colours.size()));
    QPainter painter(&picture);
    painter.fillRect(0, picture.height() / 2, picture.width(), picture.height() / 2,
                     colours.at((index + 1) % colours.size()).darker(140));
    painter.end();
    // No format is passed, so Qt picks it from the suffix: each name needs one that Qt can write.
    picture.save(path);
    paths << path;
  }
  return paths;
}

// The content is plain text whatever the suffix says, so the batch gets an image that cannot be
// decoded.
QString writeBroken(const QString& folder, const QString& name) {
  const QString path = paths::join(folder, name);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write("not a picture");
  return path;
}

// Searches the visual tree depth first, the item itself before its children, and returns the first
// match. A null root comes back as null, so callers have one result to test.
QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
  if (!root || root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems())
    if (QQuickItem* found = itemNamed(child, name)) return found;
  return nullptr;
}

// On the narrow page the images come after the settings: scroll down to them.
void showImagesPanel(QQuickWindow* window) {
  QQuickItem* page = itemNamed(window->contentItem(), QStringLiteral("pageScroller"));
  QQuickItem* grid = itemNamed(window->contentItem(), QStringLiteral("imageGrid"));
  if (!page || !grid) return;
  // Positions are taken relative to the scrolled content, not the window, so the result does not
  // depend on how far the page is scrolled already.
  auto* content = page->property("contentItem").value<QQuickItem*>();
  const qreal top = grid->mapToItem(content, QPointF(0, 0)).y() - 80;
  // The furthest the page can scroll. The floor of 0 matters when the content is shorter than the
  // page, as std::clamp needs a lower bound no greater than the upper. With a grid at 900, content
  // of 1500 and a page of 700, top is 820 and bottom 800, so the page stops at 800.
  const qreal bottom = std::max<qreal>(0, page->property("contentHeight").toReal() - page->height());
  page->setProperty("contentY", std::clamp<qreal>(top, 0, bottom));
}

// Scrolls whichever page holds the duration step so the step and its shorter/longer buttons show.
void showDurationStep(QQuickWindow* window) {
  QQuickItem* figure = itemNamed(window->contentItem(), QStringLiteral("durationFigure"));
  // Climbs from the figure to the nearest flickable around it, so no page name is needed. A
  // missing figure also leaves page null, and the one check below covers both cases.
  QQuickItem* page = figure ? figure->parentItem() : nullptr;
  while (page && !page->inherits("QQuickFlickable")) page = page->parentItem();
  if (!page) return;
  auto* content = page->property("contentItem").value<QQuickItem*>();
  const qreal top = figure->mapToItem(content, QPointF(0, 0)).y() - 120;
  const qreal bottom = std::max<qreal>(0, page->property("contentHeight").toReal() - page->height());
  page->setProperty("contentY", std::clamp<qreal>(top, 0, bottom));
}

bool registerLoopImagesScenarios() {
  addScenario({.name = QStringLiteral("loop-images-empty"),
               .seed = [](const SeedContext& context) { freshController(context); },
               .route = QStringLiteral("/home"),
               .screenFile = {},
               .tab = kLoopImagesTab,
               .sidebarCollapsed = false,
               .steps = {}});
  addScenario({.name = QStringLiteral("loop-images-duration"),
               .seed = [](const SeedContext& context) { freshController(context); },
               .route = QStringLiteral("/home"),
               .screenFile = {},
               .tab = kLoopImagesTab,
               .sidebarCollapsed = false,
               .steps = showDurationStep});
  addScenario({.name = QStringLiteral("loop-images-batch"),
               .seed =
                   [](const SeedContext& context) {
                     LoopImagesController& controller = freshController(context);
                     // Low quality and a duration of 1 keep the real render short; both must be
                     // set before convertAll.
                     controller.setExportQuality(ExportQuality::hd720);
                     controller.setDuration(1);
                     controller.addPaths(writePictures(
                         context.temporary, {QStringLiteral("beach-morning.png"), QStringLiteral("city lights at night, long exposure.png"),
                                             QStringLiteral("portrait_01.png")}));
                     controller.addPaths({writeBroken(context.temporary, QStringLiteral("damaged.jpg"))});
                     QCoro::waitFor(controller.convertAll());
                     // Added after the run has ended, so these two stay unconverted beside the
                     // finished and failed ones.
                     controller.addPaths(writePictures(context.temporary, {QStringLiteral("new-a.png"), QStringLiteral("new-b.png")}));
                     // Changed only now, so the clips above were still rendered with a duration of
                     // 1.
                     controller.setDuration(30);
                     controller.setSize(QStringLiteral("square"));
                   },
               .route = QStringLiteral("/home"),
               .screenFile = {},
               .tab = kLoopImagesTab,
               .sidebarCollapsed = false,
               .steps = showImagesPanel});
  addScenario({.name = QStringLiteral("loop-images-rendering"),
               .seed =
                   [](const SeedContext& context) {
                     // Only adds the images. Waiting for convertAll here would finish the batch
                     // before the steps could show it running.
                     LoopImagesController& controller = freshController(context);
                     controller.addPaths(writePictures(
                         context.temporary, {QStringLiteral("one.png"), QStringLiteral("two.png"), QStringLiteral("three.png")}));
                   },
               .route = QStringLiteral("/home"),
               .screenFile = {},
               .tab = kLoopImagesTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) {
                 showImagesPanel(window);
                 // The button's text carries the number of images, so it must change together with
                 // the three names in the seed.
                 clickAccessible(window, QStringLiteral("Convert 3 images"));
                 // The batch's percentage and time left, and the rendering image's own share.
                 waitForAccessibleMatching(window, QStringLiteral("^about \\d+ (s|min) left$"), 20000);
               }});
  addScenario({.name = QStringLiteral("loop-images-cancelled"),
               .seed =
                   [](const SeedContext& context) {
                     LoopImagesController& controller = freshController(context);
                     controller.setExportQuality(ExportQuality::hd720);
                     controller.setDuration(1);
                     controller.addPaths(writePictures(
                         context.temporary, {QStringLiteral("first.png"), QStringLiteral("second.png"),
                                             QStringLiteral("third.png"), QStringLiteral("fourth.png")}));
                     // Cancelled once the first image is done: it stays done, the rest are not done.
                     QObject::connect(&controller, &LoopImagesController::stateChanged, &controller, [&controller] {
                       // Runs on every state change while exactly one image is done, so cancel may
                       // be called more than once. The connection has to exist before convertAll
                       // starts, or the first finished image could be missed.
                       if (controller.state().doneCount() == 1) controller.cancel();
                     });
                     QCoro::waitFor(controller.convertAll());
                     // The count stays at one after the cancel, so a handler left connected would
                     // cancel again on later changes. The null slot removes every connection from
                     // this signal to the controller.
                     QObject::disconnect(&controller, &LoopImagesController::stateChanged, &controller, nullptr);
                   },
               .route = QStringLiteral("/home"),
               .screenFile = {},
               .tab = kLoopImagesTab,
               .sidebarCollapsed = false,
               .steps = showImagesPanel});
  return true;
}

// Exists for its initialiser, which registers the scenarios before main; the seeds themselves are
// only stored then.
const bool loopImagesScenariosRegistered = registerLoopImagesScenarios();

}  // namespace
}  // namespace kav::shots
