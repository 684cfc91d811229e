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
  // Blocks until the call has finished, so the flag is set before the view exists, because render
  // runs the seed first.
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
    // The format is passed explicitly: "one.png" is written as PNG, and a name with any other
    // ending is written as JPEG.
    picture.save(path, name.endsWith(QStringLiteral(".png")) ? "png" : "jpeg");
    paths << path;
  }
  return paths;
}

// Large grainy photos, so a batch takes long enough to be seen running.
QStringList writeLargePhotos(const QString& folder, int count) {
  QStringList paths;
  for (int index = 0; index < count; ++index) {
    // The number is padded to two digits, so index 0 gives "holiday-01.jpg" and the names sort in
    // the order they were made.
    const QString path = paths::join(folder, QStringLiteral("holiday-%1.jpg").arg(index + 1, 2, 10, QLatin1Char('0')));
    QImage picture(3000, 2000, QImage::Format_RGB32);
    // The start value depends only on the index, so each photo differs from the others but is the
    // same in every run. It must not be zero, because the xorshift steps below would then give
    // zero forever.
    quint32 noise = 2463534242u + quint32(index);
    for (int y = 0; y < picture.height(); ++y) {
      // Format_RGB32 stores 32 bits per pixel, which is what lets a row be written as QRgb values.
      auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
      for (int x = 0; x < picture.width(); ++x) {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        // Red grows from 0 to 254 across the picture and blue from 0 to 254 down it. Green is the
        // grain: the low six bits of the noise plus 96, so 96 to 159. Grain compresses badly,
        // which keeps the encoder busy.
        line[x] = qRgb(int(x * 255 / picture.width()), int((noise & 0x3F) + 96), int(y * 255 / picture.height()));
      }
    }
    picture.save(path, "jpeg", 92);
    paths << path;
  }
  return paths;
}

// Converts to PNG (the slower encoder) from a batch of large photos.
void seedLargeBatch(const SeedContext& context) {
  ConvertController& controller = seenOnboardingAndController();
  // The count and the format set below both appear in the button text "Convert 12 to PNG" that the
  // steps click, so a change here needs the same change there.
  controller.addPaths(writeLargePhotos(context.temporary, 12));
  controller.setFormat(ConvertFormat::png);
}

// Anchored at both ends, so the whole text has to match, as "about 12 s left" or "about 3 min
// left" do. It stands above the registration constant because variables in one file are
// initialised from top to bottom.
const QString kTimeLeft = QStringLiteral("^about \\d+ (s|min) left$");

bool registerConvertScenarios() {
  addScenario({.name = QStringLiteral("convert-images-folder"),
               .seed =
                   [](const SeedContext& context) {
                     ConvertController& controller = seenOnboardingAndController();
                     // These paths are only listed: the seed writes no such files, and the
                     // scenario never starts a run.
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
                     // Neither a format nor a folder is set, so the picture shows what the
                     // controller starts with.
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
                     // This file is never written, so the run meets one input it cannot read
                     // beside two real pictures.
                     controller.addPaths({paths::join(context.temporary, QStringLiteral("missing.heic"))});
                   },
               .tab = kConvertTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) {
                 // The text must match the button: two written images and the missing one make 3.
                 clickAccessible(window, QStringLiteral("Convert 3 to JPEG"));
                 // A fixed wait for the three small inputs to finish, so that the message is up.
                 waitMs(1500);
               }});
  addScenario({.name = QStringLiteral("convert-running"),
               .seed = seedLargeBatch,
               .tab = kConvertTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) {
                 clickAccessible(window, QStringLiteral("Convert 12 to PNG"));
                 // Returns once a time estimate is on screen. The batch must then outlast the 700
                 // ms that render still waits before the grab, hence the large photos.
                 waitForAccessibleMatching(window, kTimeLeft, 30000);
               }});
  addScenario({.name = QStringLiteral("convert-cancelled"),
               .seed = seedLargeBatch,
               .tab = kConvertTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) {
                 clickAccessible(window, QStringLiteral("Convert 12 to PNG"));
                 // Waiting for the estimate first makes sure that Cancel reaches a batch that is
                 // already running.
                 waitForAccessibleMatching(window, kTimeLeft, 30000);
                 clickAccessible(window, QStringLiteral("Cancel"));
                 waitForAccessibleMatching(window, QStringLiteral("^Not done$"), 30000);
               }});
  return true;
}

// Exists for its initialiser, which registers the scenarios during static initialisation, before
// main asks for the list.
const bool convertScenariosRegistered = registerConvertScenarios();

}  // namespace
}  // namespace kav::shots
