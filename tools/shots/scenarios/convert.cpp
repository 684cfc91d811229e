// The "Convert" tab with picked images: a chosen folder and PNG; the default folder and JPEG;
// and the message after a real run.
#include "../scenario.h"
#include "../shot_steps.h"

#include "core/platform/paths.h"
#include "core/storage/app_preferences.h"
#include "features/convert/convert_controller.h"

#include <QCoro/QCoroTask>
#include <QImage>

namespace kav::shots {
namespace {

constexpr int kConvertTab = 8;

ConvertController& seenOnboardingAndController() {
  QCoro::waitFor(appPreferences().setHasSeenOnboarding());
  return *ProcessSingleton<ConvertController>::instance();
}

// Small real pictures, so a run in the shot converts them for real.
QStringList writeImages(const QString& folder, const QStringList& names) {
  QStringList paths;
  for (const QString& name : names) {
    const QString path = paths::join(folder, name);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(0x8B, 0x5C, 0xF6));
    picture.save(path, name.endsWith(QStringLiteral(".png")) ? "png" : "jpeg");
    paths << path;
  }
  return paths;
}

bool registerConvertScenarios() {
  addScenario({.name = QStringLiteral("convert-images-folder"),
               .seed =
                   [](const SeedContext& context) {
                     ConvertController& controller = seenOnboardingAndController();
                     controller.addPaths({paths::join(context.temporary, QStringLiteral("IMG_2041.HEIC")),
                                          paths::join(context.temporary, QStringLiteral("Beach sunset at the old pier, evening light (edited).webp")),
                                          paths::join(context.temporary, QStringLiteral("scan-0001.tiff")),
                                          paths::join(context.temporary, QStringLiteral("logo.bmp"))});
                     controller.setFormat(ConvertFormat::png);
                     controller.setOutputFolder(paths::join(context.documents, QStringLiteral("Converted for web")));
                   },
               .tab = kConvertTab,
               .sidebarCollapsed = false});
  addScenario({.name = QStringLiteral("convert-images-default"),
               .seed =
                   [](const SeedContext& context) {
                     ConvertController& controller = seenOnboardingAndController();
                     controller.addPaths({paths::join(context.temporary, QStringLiteral("IMG_2041.HEIC")),
                                          paths::join(context.temporary, QStringLiteral("holiday.gif"))});
                   },
               .tab = kConvertTab,
               .sidebarCollapsed = false});
  addScenario({.name = QStringLiteral("convert-after-run"),
               .seed =
                   [](const SeedContext& context) {
                     ConvertController& controller = seenOnboardingAndController();
                     controller.addPaths(writeImages(context.temporary, {QStringLiteral("one.png"), QStringLiteral("two.jpg")}));
                     controller.addPaths({paths::join(context.temporary, QStringLiteral("missing.heic"))});
                   },
               .tab = kConvertTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) {
                 clickAccessible(window, QStringLiteral("Convert 3 to JPEG"));
                 waitMs(1500);
               }});
  return true;
}

const bool registered = registerConvertScenarios();

}  // namespace
}  // namespace kav::shots
