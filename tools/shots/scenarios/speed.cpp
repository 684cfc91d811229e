// The "Speed" tab: nothing picked; a picked clip at 3x in 720p; a replacement audio set; and
// a run in progress.
#include "../scenario.h"
#include "../scripted_picker.h"
#include "../shot_steps.h"

#include "core/platform/file_picker.h"
#include "core/platform/paths.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"
#include "features/speed/speed_controller.h"

#include <QCoro/QCoroTask>
#include <QProcess>

namespace kav::shots {
namespace {

constexpr int kSpeedTab = 7;

// A portrait clip with its own sound.
QString skateClip(const QString& folder) {
  return portraitClip(folder, QStringLiteral("Skate park, golden hour.mp4"), 20, QStringLiteral("sine=f=220:d=20"));
}

QString soundtrack(const QString& folder) {
  const QString path = paths::join(folder, QStringLiteral("Upbeat acoustic loop.m4a"));
  QProcess::execute(QStringLiteral("ffmpeg"),
                    {QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                     QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=f=330:d=3"),
                     QStringLiteral("-c:a"), QStringLiteral("aac"), path});
  return path;
}

// The controller of this shot, picking through the scripted dialog.
SpeedController& controllerWithPicker() {
  QCoro::waitFor(appPreferences().setHasSeenOnboarding());
  ProcessSingleton<FilePicker>::setInstance(&scriptedPicker());
  return *ProcessSingleton<SpeedController>::instance();
}

void pickSkateClip(SpeedController& controller, const SeedContext& context) {
  scriptedPicker().next = {skateClip(context.temporary)};
  QCoro::waitFor(controller.pickVideo());
  controller.setSpeed(3);
  controller.setQuality(ExportQuality::hd720);
}

bool registerSpeedScenarios() {
  addScenario({.name = QStringLiteral("speed-empty"),
               .seed = [](const SeedContext&) { controllerWithPicker(); },
               .tab = kSpeedTab,
               .sidebarCollapsed = false});
  addScenario({.name = QStringLiteral("speed-picked"),
               .seed = [](const SeedContext& context) { pickSkateClip(controllerWithPicker(), context); },
               .tab = kSpeedTab,
               .sidebarCollapsed = false});
  addScenario({.name = QStringLiteral("speed-new-audio"),
               .seed =
                   [](const SeedContext& context) {
                     SpeedController& controller = controllerWithPicker();
                     pickSkateClip(controller, context);
                     scriptedPicker().next = {soundtrack(context.temporary)};
                     QCoro::waitFor(controller.pickNewAudio());
                   },
               .tab = kSpeedTab,
               .sidebarCollapsed = false});
  addScenario({.name = QStringLiteral("speed-running"),
               .seed = [](const SeedContext& context) { pickSkateClip(controllerWithPicker(), context); },
               .tab = kSpeedTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) {
                 clickAccessible(window, QStringLiteral("Speed up & export"));
                 waitMs(400);
               }});
  return true;
}

const bool registered = registerSpeedScenarios();

}  // namespace
}  // namespace kav::shots
