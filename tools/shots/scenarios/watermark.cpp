// The "Watermark" tab: nothing picked; a base video without overlays; and a base with a logo,
// a picture outside its time window and a selected clip overlay playing in its box.
#include "../scenario.h"
#include "../scripted_picker.h"
#include "../shot_steps.h"

#include "core/platform/file_picker.h"
#include "core/platform/paths.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"
#include "features/watermark/watermark_controller.h"

#include <QCoro/QCoroTask>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QProcess>

namespace kav::shots {
namespace {

// The index of "watermark" in the shell scenarios' list of tab slugs.
constexpr int kWatermarkTab = 6;

// Encodes whatever the input arguments describe. They must include their own -i, as they are
// placed between the general options and the encoder options, where ffmpeg expects its inputs.
QString h264File(const QString& folder, const QString& name, const QStringList& input) {
  const QString path = paths::join(folder, name);
  // Blocks until ffmpeg exits, so the encoding is over before the path is handed on. -y overwrites
  // an earlier file instead of asking, and yuv420p gives 4:2:0 video, which H.264 players commonly
  // support, whereas the test source is RGB.
  QProcess::execute(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-y"), QStringLiteral("-v"),
                                                          QStringLiteral("error")} +
                                                  input +
                                                  QStringList{QStringLiteral("-c:v"), QStringLiteral("libx264"),
                                                              QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                                                              path});
  return path;
}

QString baseVideo(const QString& folder) {
  return portraitClip(folder, QStringLiteral("Product demo.mp4"), 12, QStringLiteral("sine=f=220:d=12"));
}

// A 4 s clip without sound, a third as long as the 12 s base video.
QString clipOverlay(const QString& folder) {
  return h264File(folder, QStringLiteral("reaction.mp4"),
                    {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("testsrc=size=240x180:rate=25:duration=4")});
}

// A round brand badge on a transparent background.
QString logo(const QString& folder) {
  const QString path = paths::join(folder, QStringLiteral("brand-logo.png"));
  QImage image(240, 120, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so the area around the badge must be cleared to stay
  // transparent.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0x8B, 0x5C, 0xF6));
  painter.setPen(Qt::NoPen);
  // The rectangle is 112 high and the radius 56, exactly half, so both ends become semicircles.
  // The 4 px inset leaves room for the smoothed edge.
  painter.drawRoundedRect(QRectF(4, 4, 232, 112), 56, 56);
  painter.setPen(Qt::white);
  QFont font;
  font.setPixelSize(54);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("LUMA"));
  // The painter must let go of the image before it is saved.
  painter.end();
  image.save(path);
  return path;
}

QString picture(const QString& folder) {
  const QString path = paths::join(folder, QStringLiteral("sale-sticker.png"));
  QImage image(200, 200, QImage::Format_RGB32);
  QPainter painter(&image);
  // Runs from the top left corner to the bottom right one, so the colours blend diagonally.
  QLinearGradient gradient(0, 0, 200, 200);
  gradient.setColorAt(0, QColor(0xD9, 0x46, 0xEF));
  gradient.setColorAt(1, QColor(0x22, 0xD3, 0xEE));
  // Covers every pixel, which is why this image needs no fill beforehand, unlike the logo.
  painter.fillRect(image.rect(), gradient);
  painter.end();
  image.save(path);
  return path;
}

// Returns the process-wide controller once the base video pick is done, so callers can add
// overlays straight away.
WatermarkController& controllerWithBase(const SeedContext& context) {
  WatermarkController& controller = controllerPickingFromScript<WatermarkController>();
  scriptedPicker().willPick({baseVideo(context.temporary)});
  QCoro::waitFor(controller.pickBaseVideo());
  return controller;
}

// The players need a moment to start before their pictures show.
void letThePreviewPlay(QQuickWindow*) { waitMs(3000); }

bool registerWatermarkScenarios() {
  addScenario({.name = QStringLiteral("watermark-empty"),
               .seed =
                   [](const SeedContext&) {
                     // This seed picks nothing and so does without controllerPickingFromScript; it
                     // has to set the onboarding flag itself.
                     QCoro::waitFor(appPreferences().setHasSeenOnboarding());
                     ProcessSingleton<WatermarkController>::instance();
                   },
               .tab = kWatermarkTab,
               .sidebarCollapsed = false});
  addScenario({.name = QStringLiteral("watermark-base"),
               .seed = [](const SeedContext& context) { controllerWithBase(context); },
               .tab = kWatermarkTab,
               .sidebarCollapsed = false,
               .steps = letThePreviewPlay});
  addScenario({.name = QStringLiteral("watermark-overlays"),
               .seed =
                   [](const SeedContext& context) {
                     WatermarkController& controller = controllerWithBase(context);
                     // The order matters: the calls below address the overlays by index, with the
                     // logo as 0, the picture as 1 and the clip as 2.
                     scriptedPicker().willPick({logo(context.temporary), picture(context.temporary),
                                              clipOverlay(context.temporary)});
                     // The overlays have to be added before they can be placed, so the seed waits
                     // here.
                     QCoro::waitFor(controller.addOverlays());
                     controller.setOverlayTransform(0, 0.06, 0.05, 0.32);
                     // Shown only at the end, so dim while the preview plays the start.
                     controller.setOverlayTransform(1, 0.58, 0.7, 0.34);
                     // The window covers the last 3 s of the 12 s base video. The step waits about
                     // 3 s before the shot, so a preview started at 0 is still well short of
                     // second 9.
                     controller.setOverlayWindow(1, 9, 12);
                     controller.setOverlayTransform(2, 0.28, 0.34, 0.46);
                     // Selects the clip, the last of the three overlays.
                     controller.selectOverlay(2);
                   },
               .tab = kWatermarkTab,
               .sidebarCollapsed = false,
               .steps = letThePreviewPlay});
  addScenario({.name = QStringLiteral("watermark-running"),
               .seed =
                   [](const SeedContext& context) {
                     WatermarkController& controller = controllerWithBase(context);
                     // Without the picture the clip moves up to index 1, where it gets the same
                     // placement that index 2 has in the overlays scenario.
                     scriptedPicker().willPick({logo(context.temporary), clipOverlay(context.temporary)});
                     QCoro::waitFor(controller.addOverlays());
                     controller.setOverlayTransform(0, 0.06, 0.05, 0.32);
                     controller.setOverlayTransform(1, 0.28, 0.34, 0.46);
                   },
               .tab = kWatermarkTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) {
                 // Starts the export; only then can the label with the time left appear, for which
                 // the step allows 20 s.
                 clickAccessible(window, QStringLiteral("Export MP4"));
                 // Shown once the export has measured enough to tell its percentage and time left.
                 waitForAccessibleMatching(window, QStringLiteral("^about \\d+ (s|min) left$"), 20000);
               }});
  return true;
}

// Registers the scenarios as a side effect of initialising the constant.
const bool watermarkScenariosRegistered = registerWatermarkScenarios();

}  // namespace
}  // namespace kav::shots
