#include "font_registry.h"

#include <QFontDatabase>
#include <QLoggingCategory>
#include <QString>
#include <mutex>
#include <thread>

Q_LOGGING_CATEGORY(kavFonts, "kavendum.fonts")

namespace kav::fonts {
namespace {

void addFaces(std::initializer_list<const char*> files) {
  for (const char* file : files) {
    const QString path = QStringLiteral(":/kavendum/assets/fonts/") + QLatin1String(file);
    if (QFontDatabase::addApplicationFont(path) < 0) qCWarning(kavFonts) << "cannot load" << path;
  }
}

void addRemainingFaces() {
  addFaces({"geist/Geist-Medium.woff2", "geist/Geist-SemiBold.woff2", "geist/Geist-ExtraBold.woff2",
            "geist/Geist-Black.woff2",
            "geist/GeistMono-Regular.woff2", "geist/GeistMono-SemiBold.woff2", "geist/GeistMono-Bold.woff2",
            "material-icons/material-icons.woff2", "material-icons/material-icons-outlined.woff2",
            "material-icons/material-icons-round.woff2"});
}

std::once_flag essentialOnce;
std::mutex remainingMutex;
// Never destroyed: a process may end before anyone waits for the thread.
std::thread* remainingThread = nullptr;
bool remainingStarted = false;

}  // namespace

void loadEssential() {
  std::call_once(essentialOnce, [] { addFaces({"geist/Geist-Regular.woff2", "geist/Geist-Bold.woff2"}); });
}

void startLoadingRemaining() {
  loadEssential();
  const std::lock_guard lock(remainingMutex);
  if (remainingStarted) return;
  remainingStarted = true;
  // The font database is thread-safe; a text laid out meanwhile only waits while one face is added.
  remainingThread = new std::thread(addRemainingFaces);
}

void loadRemaining() {
  loadEssential();
  const std::lock_guard lock(remainingMutex);
  if (!remainingStarted) {
    remainingStarted = true;
    addRemainingFaces();
  }
  if (remainingThread && remainingThread->joinable()) remainingThread->join();
}

void loadAll() { loadRemaining(); }

}  // namespace kav::fonts
