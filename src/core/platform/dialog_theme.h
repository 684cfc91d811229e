#pragma once

#include <QString>

namespace kav {

// What decides which file dialogs Qt shows.
struct DialogThemeFacts {
  bool unixDesktop = false;     // Linux and the BSDs: dialogs come from a platform theme plugin
  QString requestedTheme;       // QT_QPA_PLATFORMTHEME as the user set it
  QString currentDesktop;       // XDG_CURRENT_DESKTOP
  bool sessionBus = false;      // a D-Bus session bus to reach the desktop portal on
  bool portalThemeInstalled = false;  // Qt's "xdgdesktopportal" theme plugin
};

// The platform theme to ask Qt for, or empty to keep Qt's own choice:
// - Windows and macOS: Qt's platform plugin shows the system dialog itself.
// - A theme the user chose wins.
// - KDE Plasma: Qt loads Plasma's own theme, whose dialogs are the KDE ones.
// - Other Linux desktops (GNOME, …) with a session bus: the XDG desktop portal, which shows the
//   desktop's own chooser (GTK on GNOME), when Qt's portal theme is installed; without it Qt
//   picks its GTK theme where installed, else its built-in dialog.
QString dialogPlatformTheme(const DialogThemeFacts& facts);

// Reads the facts from this process and sets QT_QPA_PLATFORMTHEME when a theme is wanted. Call
// before the application object exists.
void requestDesktopFileDialogs();

}  // namespace kav
