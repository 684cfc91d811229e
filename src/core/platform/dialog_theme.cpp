/*
 * Chooses the platform theme that supplies Qt's file dialogs. dialogPlatformTheme decides from the
 * facts struct alone and reads nothing from the system; requestDesktopFileDialogs gathers the
 * facts, asks it, and writes a non-empty answer to the environment for Qt to read.
 */
#include "core/platform/dialog_theme.h"

#include <QDir>
#include <QLibraryInfo>

namespace kav {

QString dialogPlatformTheme(const DialogThemeFacts& facts) {
  // A second call changes nothing: it finds the value the first one set.
  if (!facts.unixDesktop || !facts.requestedTheme.isEmpty()) return {};
  // A substring test, because this variable can hold a colon-separated list of names.
  if (facts.currentDesktop.contains(QStringLiteral("KDE"), Qt::CaseInsensitive)) return {};
  if (facts.sessionBus && facts.portalThemeInstalled) return QStringLiteral("xdgdesktopportal");
  return {};
}

void requestDesktopFileDialogs() {
  DialogThemeFacts facts;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  facts.unixDesktop = true;
#endif
  facts.requestedTheme = qEnvironmentVariable("QT_QPA_PLATFORMTHEME");
  facts.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
  facts.sessionBus = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
  const QDir themes(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes"));
  facts.portalThemeInstalled = !themes.entryList({QStringLiteral("*xdgdesktopportal*")}, QDir::Files).isEmpty();
  const QString theme = dialogPlatformTheme(facts);
  if (!theme.isEmpty()) qputenv("QT_QPA_PLATFORMTHEME", theme.toUtf8());
}

}  // namespace kav
