// The "Remove Silence" tab: nothing picked; a picked interview with its waveform and cuts and
// settings changed; the advanced settings open with one cut kept; a replacement audio set; and a
// run in progress.
#include "../scenario.h"
#include "../scripted_picker.h"
#include "../shot_steps.h"

#include "core/platform/file_picker.h"
#include "core/platform/paths.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"
#include "features/silence/silence_controller.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

namespace kav::shots {
namespace {

// The index of "remove-silence" in the shell scenarios' list of tab slugs.
constexpr int kSilenceTab = 5;

// A portrait interview: a speech-like tone (lavfi's sine is at 1/8, hence the gain) with a few pauses.
QString interviewClip(const QString& folder) {
  return portraitClip(folder, QStringLiteral("Interview with Mara (take 5).mp4"), 12,
                      QStringLiteral("sine=f=220:d=12,volume='if(between(t,1.6,2.4)+between(t,5,7)+between(t,9.2,9.9),0,"
                                     "2+5*abs(sin(t*5)))':eval=frame"));
}

void pickInterview(SilenceController& controller, const SeedContext& context) {
  scriptedPicker().willPick({interviewClip(context.temporary)});
  QCoro::waitFor(controller.pickVideo());
  // The sound is read in the background; the shot shows its waveform.
  while (controller.analysing()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  controller.setSensitivity(0.8);
  controller.setSpeed(2.5);
  controller.setQuality(ExportQuality::hd720);
}

bool registerSilenceScenarios() {
  addScenario({.name = QStringLiteral("silence-empty"),
               .seed = [](const SeedContext&) { controllerPickingFromScript<SilenceController>(); },
               .tab = kSilenceTab,
               .sidebarCollapsed = false});
  addScenario({.name = QStringLiteral("silence-picked"),
               .seed = [](const SeedContext& context) { pickInterview(controllerPickingFromScript<SilenceController>(), context); },
               .tab = kSilenceTab,
               .sidebarCollapsed = false});
  addScenario({.name = QStringLiteral("silence-advanced"),
               .seed =
                   [](const SeedContext& context) {
                     SilenceController& controller = controllerPickingFromScript<SilenceController>();
                     pickInterview(controller, context);
                     controller.setMinSilenceMs(300);
                     controller.setMarginAfterMs(250);
                     // The middle pause, kept by a click.
                     controller.toggleCutAt(0.5);
                   },
               .tab = kSilenceTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) { clickAccessible(window, QStringLiteral("Advanced")); }});
  addScenario({.name = QStringLiteral("silence-new-audio"),
               .seed =
                   [](const SeedContext& context) {
                     SilenceController& controller = controllerPickingFromScript<SilenceController>();
                     pickInterview(controller, context);
                     scriptedPicker().willPick({toneAudio(context.temporary, QStringLiteral("Upbeat acoustic loop.m4a"))});
                     QCoro::waitFor(controller.pickNewAudio());
                   },
               .tab = kSilenceTab,
               .sidebarCollapsed = false});
  addScenario({.name = QStringLiteral("silence-running"),
               .seed =
                   [](const SeedContext& context) {
                     SilenceController& controller = controllerPickingFromScript<SilenceController>();
                     pickInterview(controller, context);
                     // At 4K the one pass lasts long enough to be seen running.
                     controller.setQuality(ExportQuality::uhd2160);
                   },
               .tab = kSilenceTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) {
                 clickAccessible(window, QStringLiteral("Remove silence & export"));
                 // Shown once the run has measured enough to tell its percentage and time left.
                 waitForAccessibleMatching(window, QStringLiteral("^about \\d+ (s|min) left$"), 20000);
               }});
  return true;
}

// Registers the scenarios as a side effect of initialising the constant.
const bool silenceScenariosRegistered = registerSilenceScenarios();

}  // namespace
}  // namespace kav::shots
