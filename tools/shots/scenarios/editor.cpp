// The "Create" flow: the editor empty and with media (wide workspace in two columns, the narrower
// workspace of a 1000-wide window, the narrow guided column), the clip duration sheet for a photo
// and for a muted clip, the reset dialog, the pre-export summary and the three intake pages. The
// media are tiny real files: photos drawn here, a clip and tones made by ffmpeg, picked through a
// scripted picker so they go through the editor's own intake.
#include "../scenario.h"
#include "../scripted_picker.h"
#include "../shot_steps.h"

#include "core/platform/file_picker.h"
#include "core/platform/paths.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"
#include "core/widgets/keyboard_help.h"
#include "features/editor/controller/editor_controller.h"

#include <QCoro/QCoroTask>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>

namespace kav::shots {
namespace {

// Zero still counts as a set value in the optional tab, so the frame is put on this tab
// explicitly.
constexpr int kCreateTab = 0;

// Draws a portrait 9:16 picture with a slanting gradient and a translucent circle, and returns its
// path.
QString photo(const QString& folder, const QString& name, QColor from, QColor to) {
  QImage image(360, 640, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 360, 640);
  gradient.setColorAt(0, from);
  gradient.setColorAt(1, to);
  // A new QImage holds undefined pixels; this fill covers them all.
  painter.fillRect(image.rect(), gradient);
  painter.setBrush(QColor(255, 255, 255, 70));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPointF(250, 180), 70, 70);
  // The painter has to finish with the image before it is saved.
  painter.end();
  const QString path = paths::join(folder, name);
  image.save(path);
  return path;
}

// Makes a media file by running ffmpeg to its end. The path goes last because ffmpeg takes it as
// the output, and the file extension selects the format. The exit code is not looked at, so the
// path comes back even when no file was made.
QString ffmpegFile(const QString& folder, const QString& name, const QStringList& input) {
  const QString path = paths::join(folder, name);
  QProcess ffmpeg;
  // With -y an existing file is overwritten; otherwise ffmpeg could stop to ask.
  ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error")} +
                                             input + QStringList{path});
  ffmpeg.waitForFinished(60000);
  return path;
}

// One second at 10 frames per second gives ten frames. Both sides, 64 and 112, are even, as
// yuv420p needs because it stores colour at half size.
QString clip(const QString& folder) {
  return ffmpegFile(folder, QStringLiteral("beach-walk.mp4"),
                    {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("testsrc=size=64x112:rate=10:duration=1"), QStringLiteral("-pix_fmt"),
                     QStringLiteral("yuv420p")});
}

QString tone(const QString& folder, const QString& name, int seconds) {
  return ffmpegFile(folder, name,
                    {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("sine=frequency=440:duration=%1").arg(seconds)});
}

// The four colour pairs repeat, so a fifth photo looks like the first. Files are numbered from 1,
// and a second call for the same folder writes over them.
QStringList photos(const QString& folder, int count) {
  const QList<std::pair<QColor, QColor>> tints{{QColor(0xD9, 0x46, 0xEF), QColor(0x22, 0xD3, 0xEE)},
                                               {QColor(0xF5, 0x9E, 0x0B), QColor(0xEF, 0x44, 0x44)},
                                               {QColor(0x10, 0xB9, 0x81), QColor(0x3B, 0x82, 0xF6)},
                                               {QColor(0x8B, 0x5C, 0xF6), QColor(0xEC, 0x48, 0x99)}};
  QStringList paths;
  for (int i = 0; i < count; ++i) {
    const auto& [from, to] = tints[i % tints.size()];
    paths << photo(folder, QStringLiteral("holiday-%1.png").arg(i + 1), from, to);
  }
  return paths;
}

EditorController& editor() {
  return controllerPickingFromScript<EditorController>();
}

// The paths are queued before pickMedia asks the picker for them. Waiting for the intake to finish
// lets the caller use media indexes straight away.
void pick(EditorController& controller, const QStringList& paths) {
  scriptedPicker().willPick(paths);
  QCoro::waitFor(controller.pickMedia());
}

// Three photos, a muted clip and a soundtrack whose length was read.
void seedMixedProject(const SeedContext& context) {
  EditorController& controller = editor();
  QStringList media = photos(context.temporary, 3);
  // The order becomes photo, photo, clip, photo. Index 2 is therefore the clip, which the volume
  // below and the scenarios that open or select item 2 rely on.
  media.insert(2, clip(context.temporary));
  pick(controller, media);
  controller.setClipVolume(2, 0.0);
  controller.setPreset(videoPresets()[0]);
  controller.setEffect(ClipEffect::glow);
  controller.setTransition(FrameTransition::fade);
  // Waited for, so the soundtrack is in place before the view is built.
  QCoro::waitFor(controller.setAudioPath(tone(context.temporary, QStringLiteral("summer-song.mp3"), 24)));
  controller.selectMedia(1);
}

// Four photos only: the animated slideshow.
void seedPhotoProject(const SeedContext& context) {
  EditorController& controller = editor();
  pick(controller, photos(context.temporary, 4));
  // Takes the second preset, so the list needs at least two entries.
  controller.setPreset(videoPresets()[1]);
  controller.setExportQuality(ExportQuality::hd720);
  controller.setResizeMode(ResizeMode::fill);
  controller.setTransition(FrameTransition::swipe);
  controller.setEffect(ClipEffect::kenBurns);
}

// Searches the visual tree depth first and returns the first visible item with the name, or null.
// A hidden match is passed over but its children are still searched, so a layout that is not
// showing does not hide the one that is.
QQuickItem* byObjectName(QQuickItem* root, const QString& name) {
  if (!root) return nullptr;
  if (root->objectName() == name && root->isVisible()) return root;
  for (QQuickItem* child : root->childItems())
    if (QQuickItem* found = byObjectName(child, name)) return found;
  return nullptr;
}

// The window at 1000 wide: the workspace beside the sidebar falls between its breakpoints.
void narrowDesktop(QQuickWindow* window) {
  // Leaves the 412-wide shot alone; only the 1280-wide one is shrunk, with its height kept.
  if (window->width() < 900) return;
  window->resize(1000, window->height());
  // Gives the layout time to settle at the new width.
  waitMs(600);
}

// Returns a step that runs later, once the window is up, so the index is captured by value.
std::function<void(QQuickWindow*)> openSheetOf(int index) {
  return [index](QQuickWindow* window) {
    waitMs(300);
    // Functions written in QML take their arguments as QVariant, hence the wrapped index. If no
    // timeline is visible, the picture is taken without the sheet.
    if (QQuickItem* timeline = byObjectName(window->contentItem(), QStringLiteral("mediaTimeline")))
      QMetaObject::invokeMethod(timeline, "openSheet", Q_ARG(QVariant, index));
    waitMs(500);
  };
}

// Fills in a scenario for the Create tab and registers it. Empty steps are allowed, as the
// renderer tests them before calling.
void addEditorScenario(const char* name, std::function<void(const SeedContext&)> seed, QString route = QStringLiteral("/home"),
                       std::function<void(QQuickWindow*)> steps = {}, bool sidebarCollapsed = false) {
  Scenario scenario;
  scenario.name = QString::fromLatin1(name);
  scenario.seed = std::move(seed);
  scenario.route = std::move(route);
  scenario.tab = kCreateTab;
  // Always set, so false unfolds the sidebar rather than leaving it as it was.
  scenario.sidebarCollapsed = sidebarCollapsed;
  scenario.steps = std::move(steps);
  addScenario(scenario);
}

// Files dragged from the file manager, held over the first visible drop target (not dropped).
void hoverFilesOverDropTarget(QQuickWindow* window) {
  waitMs(300);
  QQuickItem* target = byObjectName(window->contentItem(), QStringLiteral("fileDropTarget"));
  if (!target) return;
  // Drag events keep only a pointer to the data, and this drag is never ended by a drop or a
  // leave. Being static, the data outlives the function and stays valid for the window.
  static QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("holiday-1.png")))});
  // Window events use scene coordinates, so the middle of the target is converted from the item's
  // own.
  const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &enter);
  // Sent after the enter event, as in a real drag. No leave event follows, so the highlight is
  // still there for the picture.
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &move);
  waitMs(400);
}

// Adds the scenarios in the order they are listed and rendered. Each name also becomes a file name
// and picks the scenario in the child process, so it must be unique.
bool registerEditorScenarios() {
  // Adds no media; it only fetches the controller, so that the editor uses the scripted picker
  // here too.
  const auto empty = [](const SeedContext&) { editor(); };
  addEditorScenario("editor-empty", empty);
  addEditorScenario("editor-empty-1000", empty, QStringLiteral("/home"), narrowDesktop);
  addEditorScenario("editor-media", seedMixedProject);
  // With the sidebar open the workspace is below 820 (one column); folded, it is two columns
  // with the narrower right column.
  addEditorScenario("editor-media-1000", seedMixedProject, QStringLiteral("/home"), narrowDesktop);
  addEditorScenario("editor-media-1000-folded", seedMixedProject, QStringLiteral("/home"), narrowDesktop, true);
  addEditorScenario("editor-slideshow", seedPhotoProject);
  // Indexes follow the order built by seedMixedProject: 0 is a photo and 2 is the muted clip.
  addEditorScenario("editor-sheet-photo", seedMixedProject, QStringLiteral("/home"), openSheetOf(0));
  addEditorScenario("editor-sheet-muted-clip", seedMixedProject, QStringLiteral("/home"), openSheetOf(2));
  // A text that is no duration is refused on screen.
  addEditorScenario("editor-sheet-refused-duration", seedMixedProject, QStringLiteral("/home"), [](QQuickWindow* window) {
    // Builds the step and runs it at once. The sheet has to be open before its field can be found.
    openSheetOf(0)(window);
    if (QQuickItem* field = byObjectName(window->contentItem(), QStringLiteral("secondsField")))
      field->setProperty("text", QStringLiteral("1:75"));
    waitMs(300);
  });
  addEditorScenario("editor-reset-dialog", seedMixedProject, QStringLiteral("/home"), [](QQuickWindow* window) {
    waitMs(300);
    // Calls the view's own function by name, so the picture does not depend on where the reset
    // button sits.
    if (QQuickItem* view = byObjectName(window->contentItem(), QStringLiteral("editorView")))
      QMetaObject::invokeMethod(view, "confirmReset");
    waitMs(400);
  });
  addEditorScenario("pre-export-preview", seedMixedProject, QStringLiteral("/pre-export-preview"));
  addEditorScenario("pre-export-preview-photos", seedPhotoProject, QStringLiteral("/pre-export-preview"));
  addEditorScenario("upload-media-empty", empty, QStringLiteral("/upload-media"));
  addEditorScenario("upload-media-items", seedMixedProject, QStringLiteral("/upload-media"));
  addEditorScenario("choose-preset", seedPhotoProject, QStringLiteral("/choose-preset"));
  addEditorScenario("choose-preset-new", empty, QStringLiteral("/choose-preset"));
  addEditorScenario("add-audio-none", empty, QStringLiteral("/add-audio"));
  addEditorScenario("add-audio-track", seedMixedProject, QStringLiteral("/add-audio"));
  addEditorScenario("editor-drop-highlight", empty, QStringLiteral("/home"), hoverFilesOverDropTarget);
  addEditorScenario("keyboard-shortcuts", seedMixedProject, QStringLiteral("/home"), [](QQuickWindow*) {
    waitMs(300);
    KeyboardHelp::instance()->show();
    waitMs(500);
  });
  // The clip's first frame comes from the thumbnail cache (ffmpeg) a moment after the strip shows.
  addEditorScenario("editor-clip-first-frame", [](const SeedContext& context) {
    seedMixedProject(context);
    // The seed leaves the photo at index 1 selected, so the clip is selected after it.
    editor().selectMedia(2);
  }, QStringLiteral("/home"), [](QQuickWindow*) { waitMs(2500); });
  // The selected clip plays in the preview at its volume; its frames replace the poster.
  const auto seedPlayingClip = [](const SeedContext& context) {
    EditorController& controller = editor();
    QStringList media = photos(context.temporary, 2);
    // The order is photo, clip, photo, so the volume and the selection below use index 1. The clip
    // takes its picture and its tone from two generated inputs, both 4 seconds long.
    media.insert(1, ffmpegFile(context.temporary, QStringLiteral("surf-sound.mp4"),
                               {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                QStringLiteral("testsrc=size=180x320:rate=25:duration=4"), QStringLiteral("-f"),
                                QStringLiteral("lavfi"), QStringLiteral("-i"),
                                QStringLiteral("sine=frequency=440:duration=4"), QStringLiteral("-pix_fmt"),
                                QStringLiteral("yuv420p"), QStringLiteral("-shortest")}));
    pick(controller, media);
    controller.setClipVolume(1, 0.5);
    controller.selectMedia(1);
  };
  // With the renderer's waits of 400 and 700 ms this comes to about 3100 ms, less than the clip's
  // 4 seconds.
  addEditorScenario("editor-clip-playing", seedPlayingClip, QStringLiteral("/home"), [](QQuickWindow*) { waitMs(2000); });
  addEditorScenario("pre-export-preview-clip", seedPlayingClip, QStringLiteral("/pre-export-preview"),
                    [](QQuickWindow*) { waitMs(2000); });
  addEditorScenario("add-audio-narration", [](const SeedContext& context) {
    EditorController& controller = editor();
    pick(controller, photos(context.temporary, 2));
    // Takes the narration path instead of the soundtrack one used by the mixed project, with a
    // tone of 6 seconds.
    QCoro::waitFor(controller.setNarration(tone(context.temporary, QStringLiteral("narration-take.m4a"), 6)));
  }, QStringLiteral("/add-audio"));
  return true;
}

// Exists for its initialiser, which registers the scenarios during start-up, before main reads the
// list.
const bool editorScenariosRegistered = registerEditorScenarios();

}  // namespace
}  // namespace kav::shots
