/*
 * Carries out the action string of a tapped settings row. Opening an address and showing the
 * shortcuts finish within the call, while clearing runs as a coroutine that outlasts it. The
 * clearing flag spans that coroutine, both to inform the view and to keep a second run from
 * starting. Results and failures reach the view through the message signal. An action that matches
 * no branch, such as the empty one of an informational row, does nothing.
 */
#include "settings_row_actions.h"

#include "core/platform/temporary_files.h"
#include "core/platform/url_opener.h"
#include "core/process_singleton.h"
#include "core/widgets/keyboard_help.h"

#include <QPointer>
#include <QUrl>

namespace kav {

SettingsRowActions::SettingsRowActions(QObject* parent)
    : SettingsRowActions(*ProcessSingleton<UrlOpener>::instance(), *ProcessSingleton<TemporaryFilesCleaner>::instance(),
                         parent) {}

SettingsRowActions::SettingsRowActions(UrlOpener& opener, TemporaryFilesCleaner& cleaner, QObject* parent)
    : QObject(parent), m_opener(&opener), m_cleaner(&cleaner) {}

void SettingsRowActions::activate(const QString& action, const QString& subtitle) {
  if (action == QStringLiteral("openAddress")) {
    const QUrl address(subtitle);
    // An invalid address is never handed to the opener; it gives the same message as a failed
    // opening.
    if (!address.isValid() || !m_opener->openUrl(address)) emit message(QStringLiteral("Could not open ") + subtitle);
  } else if (action == QStringLiteral("clearTemporaryFiles")) {
    // Taps during a running cleanup are dropped, not queued.
    if (!m_clearing) runClearing();
  } else if (action == QStringLiteral("showShortcuts")) {
    KeyboardHelp::instance()->show();
  }
}

QCoro::Task<> SettingsRowActions::runClearing() {
  // The page may destroy this object while the cleanup is suspended, so no member may be touched
  // after the await until this pointer has been checked.
  QPointer<SettingsRowActions> self(this);
  m_clearing = true;
  emit clearingChanged();
  auto clearing = m_cleaner->clear();
  const TemporaryFilesCleanup cleanup = co_await std::move(clearing);
  if (!self) co_return;
  // Reset before the message goes out, so a handler of it can already start another cleanup.
  m_clearing = false;
  emit clearingChanged();
  emit message(freedSpaceText(cleanup));
}

}  // namespace kav

#include "moc_settings_row_actions.cpp"
