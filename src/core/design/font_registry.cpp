#include "font_registry.h"

#include <QFontDatabase>
#include <QLoggingCategory>
#include <QString>

Q_LOGGING_CATEGORY(kavFonts, "kavendum.fonts")

namespace kav::fonts {
namespace {

void loadOnce(bool& done, std::initializer_list<const char*> files) {
  if (done) return;
  done = true;
  for (const char* file : files) {
    const QString path = QStringLiteral(":/kavendum/assets/fonts/") + QLatin1String(file);
    if (QFontDatabase::addApplicationFont(path) < 0) qCWarning(kavFonts) << "cannot load" << path;
  }
}

bool essentialLoaded = false;
bool remainingLoaded = false;

}  // namespace

void loadEssential() {
  loadOnce(essentialLoaded, {"geist/Geist-Regular.woff2", "geist/Geist-Bold.woff2"});
}

void loadRemaining() {
  loadEssential();
  loadOnce(remainingLoaded,
           {"geist/Geist-Medium.woff2", "geist/Geist-SemiBold.woff2", "geist/Geist-Black.woff2",
            "geist/GeistMono-Regular.woff2", "geist/GeistMono-SemiBold.woff2", "geist/GeistMono-Bold.woff2",
            "material-icons/material-icons.woff2", "material-icons/material-icons-outlined.woff2",
            "material-icons/material-icons-round.woff2"});
}

void loadAll() { loadRemaining(); }

}  // namespace kav::fonts
