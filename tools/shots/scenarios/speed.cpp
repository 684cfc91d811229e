// The "Speed" tab: nothing picked; a picked clip at 3x in 720p; a replacement audio set; and
// a run in progress; a picked file that is no video, refused by name.
#include "../scenario.h"
#include "../scripted_picker.h"
#include "../shot_steps.h"

#include "core/platform/file_picker.h"
#include "core/platform/paths.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"
#include "features/speed/speed_controller.h"

#include <QCoro/QCoroTask>
#include <QFile>

namespace kav::shots {
namespace {

constexpr int kSpeedTab = 7;

// A portrait clip with its own sound.
QString skateClip(const QString& folder) {
  // The tone's d=20 matches the clip's 20 seconds. portraitClip stops at the shorter of picture
  // and sound, so changing only one of them would cut the clip or leave its length as it was.
  return portraitClip(folder, QStringLiteral("Skate park, golden hour.mp4"), 20, QStringLiteral("sine=f=220:d=20"));
}

// The picker has to be loaded before pickVideo asks it, because a pick takes the prepared list and
// leaves an empty one. Waiting for the pick to finish means speed and quality are set with the
// clip already handled. The controller must come from controllerPickingFromScript, which puts the
// scripted picker in place.
void pickSkateClip(SpeedController& controller, const SeedContext& context) {
  scriptedPicker().willPick({skateClip(context.temporary)});
  QCoro::waitFor(controller.pickVideo());
  controller.setSpeed(2.75);
  controller.setQuality(ExportQuality::hd720);
}

bool registerSpeedScenarios() {
  addScenario({.name = QStringLiteral("speed-empty"),
               .seed = [](const SeedContext&) { controllerPickingFromScript<SpeedController>(); },
               .tab = kSpeedTab,
               .sidebarCollapsed = false});
  addScenario({.name = QStringLiteral("speed-picked"),
               .seed = [](const SeedContext& context) { pickSkateClip(controllerPickingFromScript<SpeedController>(), context); },
               .tab = kSpeedTab,
               .sidebarCollapsed = false});
  addScenario({.name = QStringLiteral("speed-new-audio"),
               .seed =
                   [](const SeedContext& context) {
                     SpeedController& controller = controllerPickingFromScript<SpeedController>();
                     pickSkateClip(controller, context);
                     // The clip's pick emptied the picker, so it is loaded a second time;
                     // otherwise pickNewAudio would be handed an empty list.
                     scriptedPicker().willPick({toneAudio(context.temporary, QStringLiteral("Upbeat acoustic loop.m4a"))});
                     QCoro::waitFor(controller.pickNewAudio());
                   },
               .tab = kSpeedTab,
               .sidebarCollapsed = false});
  addScenario({.name = QStringLiteral("speed-running"),
               .seed =
                   [](const SeedContext& context) {
                     SpeedController& controller = controllerPickingFromScript<SpeedController>();
                     // This leaves the quality at 720p, so the 4K setting has to come after it.
                     pickSkateClip(controller, context);
                     // At 4K the one pass lasts long enough to be seen running.
                     controller.setQuality(ExportQuality::uhd2160);
                   },
               .tab = kSpeedTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) {
                 clickAccessible(window, QStringLiteral("Speed up & export"));
                 // Shown once the run has measured enough to tell its percentage and time left.
                 waitForAccessibleMatching(window, QStringLiteral("^about \\d+ (s|min) left$"), 20000);
               }});
  addScenario({.name = QStringLiteral("speed-not-a-video"),
               .seed =
                   [](const SeedContext& context) {
                     // Called for its effect of installing the scripted picker; the controller
                     // itself is not needed, as the pick is made by a click in the steps.
                     controllerPickingFromScript<SpeedController>();
                     const QString notes = context.temporary + QStringLiteral("/notes.mp4");
                     QFile file(notes);
                     // Plain text under an .mp4 name, so the refusal has to come from the content
                     // and not from the extension. The file is closed when the seed returns,
                     // before the steps use it.
                     if (file.open(QIODevice::WriteOnly)) file.write("meeting notes, not a video");
                     // Loaded here but taken only when the step clicks "Upload video".
                     scriptedPicker().willPick({notes});
                   },
               .tab = kSpeedTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) {
                 clickAccessible(window, QStringLiteral("Upload video"));
                 // Anchored only at the end, so the message may begin with the file's name.
                 waitForAccessibleMatching(window, QStringLiteral("is not a video Kavendum can read$"), 10000);
               }});
  return true;
}

// Its initialisation makes the registration happen, so the constant is needed although nothing
// reads it.
const bool speedScenariosRegistered = registerSpeedScenarios();

}  // namespace
}  // namespace kav::shots
