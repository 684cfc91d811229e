/*
 * Serves the settings sections and runs the two account actions against the auth controller.
 * Account visibility is read from the controller on each call, and its stateChanged signal is
 * passed on so that views read it again. Logout and deletion share one busy flag and one shape:
 * set the flag, await the controller, clear the flag, then navigate on success or emit a message
 * on failure.
 */
#include "settings_view_model.h"

#include "core/navigation/router.h"
#include "core/auth/auth_controller.h"
#include "settings_rows.h"

#include <QPointer>

namespace kav {

SettingsViewModel::SettingsViewModel(QObject* parent)
    : SettingsViewModel(*AuthController::instance(), *ProcessSingleton<Router>::instance(), parent) {}

SettingsViewModel::SettingsViewModel(AuthController& auth, Router& router, QObject* parent)
    : QObject(parent), m_auth(&auth), m_router(&router) {
  connect(m_auth, &AuthController::stateChanged, this, [this] {
    // A session that ends while the question is open leaves nothing to delete.
    if (!accountVisible() && m_confirmingDeletion) {
      m_confirmingDeletion = false;
      emit confirmingDeletionChanged();
    }
    // Sent on every state change, even if the visibility stays the same, since no previous value
    // is kept to compare with.
    emit accountVisibleChanged();
  });
}

QVariantList SettingsViewModel::sections() const { return sectionsForView(informationalSettingsSections()); }

bool SettingsViewModel::accountVisible() const { return m_auth->signedIn(); }

QStringList SettingsViewModel::sectionNames() const {
  QStringList names;
  for (const SettingsSection& section : informationalSettingsSections()) names.append(section.name);
  if (accountVisible()) names.append(tr("Account"));
  return names;
}

QString SettingsViewModel::deletionTitle() { return tr("Delete account?"); }

QString SettingsViewModel::deletionText() {
  return QStringLiteral(
      "This will permanently delete your account and all associated data. This action cannot be undone.");
}

void SettingsViewModel::setBusy(bool busy) {
  if (busy == m_busy) return;
  m_busy = busy;
  emit busyChanged();
}

void SettingsViewModel::logout() {
  if (m_busy || !accountVisible()) return;
  runLogout();
}

void SettingsViewModel::deleteAccount() {
  if (m_busy || m_confirmingDeletion || !accountVisible()) return;
  m_confirmingDeletion = true;
  emit confirmingDeletionChanged();
}

void SettingsViewModel::answerDeletion(bool confirmed) {
  if (!m_confirmingDeletion) return;
  // Cleared before the deletion starts, so a repeated answer finds no open question and cannot
  // start a second one.
  m_confirmingDeletion = false;
  emit confirmingDeletionChanged();
  if (confirmed) runDeletion();
}

QCoro::Task<> SettingsViewModel::runLogout() {
  QPointer<SettingsViewModel> self(this);
  setBusy(true);
  bool done = true;
  try {
    co_await m_auth->signOut();
  } catch (const std::exception&) {
    // Only noted here, so that the lifetime check and the busy reset below serve both outcomes.
    done = false;
  }
  if (!self) co_return;
  setBusy(false);
  if (!done) {
    emit messageRequested(logoutFailedMessage);
    co_return;
  }
  m_router->go(QStringLiteral("/home"));
}

QCoro::Task<> SettingsViewModel::runDeletion() {
  QPointer<SettingsViewModel> self(this);
  setBusy(true);
  bool done = true;
  try {
    co_await m_auth->deleteAccount();
  } catch (const std::exception&) {
    done = false;
  }
  // The page may be destroyed during the await; from here on members are used, so this check must
  // come first.
  if (!self) co_return;
  setBusy(false);
  if (!done) {
    emit messageRequested(deletionFailedMessage);
    co_return;
  }
  m_router->go(QStringLiteral("/home"));
}

}  // namespace kav

#include "moc_settings_view_model.cpp"
