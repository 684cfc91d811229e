#include "font_registry.h"

#include <QFile>
#include <QFontDatabase>
#include <QFuture>
#include <QLoggingCategory>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <mutex>

Q_LOGGING_CATEGORY(kavFonts, "kavendum.fonts")

namespace kav::fonts {
namespace {

// Faces by their path without extension: the build puts them in decoded (.ttf) where it can,
// which spares FreeType a WOFF2 decompression each time it opens one.
void addFaces(std::initializer_list<const char*> faces) {
  for (const char* face : faces) {
    const QString base = QStringLiteral(":/kavendum/assets/fonts/") + QLatin1String(face);
    QString path = base + QStringLiteral(".ttf");
    if (!QFile::exists(path)) path = base + QStringLiteral(".woff2");
    if (QFontDatabase::addApplicationFont(path) < 0) qCWarning(kavFonts) << "cannot load" << path;
  }
}

void addRemainingFaces() {
  addFaces({"geist/Geist-Medium", "geist/Geist-SemiBold", "geist/Geist-ExtraBold", "geist/Geist-Black",
            "geist/GeistMono-Regular", "geist/GeistMono-SemiBold", "geist/GeistMono-Bold",
            "material-icons/material-icons", "material-icons/material-icons-outlined",
            "material-icons/material-icons-round"});
}

std::once_flag essentialOnce;
std::mutex remainingMutex;
QFuture<void> remainingLoad;
bool remainingStarted = false;

}  // namespace

void loadEssential() {
  std::call_once(essentialOnce, [] { addFaces({"geist/Geist-Regular", "geist/Geist-Bold"}); });
}

void startLoadingRemaining() {
  loadEssential();
  const std::lock_guard lock(remainingMutex);
  if (remainingStarted) return;
  remainingStarted = true;
  // The font database is thread-safe; a text laid out meanwhile only waits while one face is added.
  remainingLoad = QtConcurrent::run(addRemainingFaces);
}

void loadRemaining() {
  loadEssential();
  const std::lock_guard lock(remainingMutex);
  if (!remainingStarted) {
    remainingStarted = true;
    addRemainingFaces();
  }
  remainingLoad.waitForFinished();
}

void loadAll() { loadRemaining(); }

}  // namespace kav::fonts
