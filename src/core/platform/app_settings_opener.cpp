/*
 * Sends the user to a system settings page, chosen by platform at compile time: a microphone
 * privacy URL on Windows and macOS, elsewhere the first known settings program found on the search
 * path.
 */
#include "core/platform/app_settings_opener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace kav {

void DesktopAppSettingsOpener::openAppSettings() {
#if defined(Q_OS_WIN)
  QDesktopServices::openUrl(QUrl(QStringLiteral("ms-settings:privacy-microphone")));
#elif defined(Q_OS_MACOS)
  QDesktopServices::openUrl(
      QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Microphone")));
#else
  // Desktop environments name their settings programs differently; the sound page is where
  // a microphone is switched on.
  const struct {
    const char* program;
    const char* page;
  } candidates[] = {{"gnome-control-center", "sound"}, {"systemsettings", "kcm_pulseaudio"}, {"xfce4-settings-manager", nullptr}};
  // The array order is the preference, and the return after a launch keeps a second program from
  // opening too.
  for (const auto& candidate : candidates) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(candidate.program));
    if (program.isEmpty()) continue;
    QStringList arguments;
    // A null page starts the program with no arguments.
    if (candidate.page) arguments << QString::fromLatin1(candidate.page);
    QProcess::startDetached(program, arguments);
    return;
  }
#endif
}

}  // namespace kav
