#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace kav {

// One line of the settings page. Most only inform; a row with an action runs it on a tap.
struct SettingsRow {
  QString icon;
  QString title;
  QString subtitle;
  // Empty (informational), "openAddress" (the subtitle in the browser), "clearTemporaryFiles"
  // or "showShortcuts".
  QString action = {};

  friend bool operator==(const SettingsRow&, const SettingsRow&) = default;
};

struct SettingsSection {
  QString name;
  QList<SettingsRow> rows;

  // Headings show the name in upper case.
  QString heading() const { return name.toUpper(); }

  friend bool operator==(const SettingsSection&, const SettingsSection&) = default;
};

// The privacy and terms page addresses: settings of the build, shown as plain text.
QString privacyPolicyAddress();
QString termsOfServiceAddress();

// "Privacy Policy" and "Terms of Service", as on the settings page and the information view.
QList<SettingsRow> policyRows();
// The information view's rows: the policy rows, then "Keyboard shortcuts".
QList<SettingsRow> informationRows();

// "Defaults", "Storage" and "About", in order; the account section is not among them.
QList<SettingsSection> informationalSettingsSections();

// For views: entries {icon, title, subtitle, action}, and sections {name, heading, rows}.
QVariantList rowsForView(const QList<SettingsRow>& rows);
QVariantList sectionsForView(const QList<SettingsSection>& sections);

}  // namespace kav
