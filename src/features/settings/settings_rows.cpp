/*
 * Builds the fixed content of the settings and information views and turns it into variant lists
 * for QML. The row lists nest: the policy rows begin the information rows, which in turn form the
 * "About" section, so a change to the policy rows shows up in each of them. The action strings set
 * here must match those that SettingsRowActions::activate compares against, since an unknown one
 * is silently ignored.
 */
#include "settings_rows.h"

#include <QVariantMap>

namespace kav {

// The build must define this macro as a string literal, because QStringLiteral creates its data at
// compile time.
QString privacyPolicyAddress() { return QStringLiteral(KAVENDUM_PRIVACY_URL); }

QString termsOfServiceAddress() { return QStringLiteral(KAVENDUM_TERMS_URL); }

// The subtitle is both the text shown and the address opened on a tap, so rewording it would
// change where the row leads.
QList<SettingsRow> policyRows() {
  return {
      {QStringLiteral("privacy_tip"), QStringLiteral("Privacy Policy"), privacyPolicyAddress(), QStringLiteral("openAddress")},
      {QStringLiteral("description"), QStringLiteral("Terms of Service"), termsOfServiceAddress(), QStringLiteral("openAddress")},
  };
}

QList<SettingsRow> informationRows() {
  QList<SettingsRow> rows = policyRows();
  // "F1" is only the displayed subtitle; the tap itself works through the action.
  rows.append({QStringLiteral("keyboard"), QStringLiteral("Keyboard shortcuts"), QStringLiteral("F1"),
               QStringLiteral("showShortcuts")});
  return rows;
}

// The "Defaults" rows leave out the fourth field, so their action stays empty and they only
// inform. Section order here is display order.
QList<SettingsSection> informationalSettingsSections() {
  return {
      {QStringLiteral("Defaults"),
       {
           {QStringLiteral("language"), QStringLiteral("Language"), QStringLiteral("English")},
           {QStringLiteral("dark_mode"), QStringLiteral("Theme"), QStringLiteral("System default")},
           {QStringLiteral("timer"), QStringLiteral("Default video duration"), QStringLiteral("10 seconds")},
           {QStringLiteral("aspect_ratio"), QStringLiteral("Default video preset"), QStringLiteral("Reels")},
           {QStringLiteral("fit_screen"), QStringLiteral("Default resize mode"), QStringLiteral("Fit")},
       }},
      {QStringLiteral("Storage"),
       {
           {QStringLiteral("cleaning_services"), QStringLiteral("Clear temporary files"),
            QStringLiteral("Video engine cleanup will run here."), QStringLiteral("clearTemporaryFiles")},
       }},
      {QStringLiteral("About"), informationRows()},
  };
}

// The map keys are what QML reads by name, so renaming one breaks the views without a compile
// error. The action key is present even when its value is empty.
QVariantList rowsForView(const QList<SettingsRow>& rows) {
  QVariantList entries;
  for (const SettingsRow& row : rows)
    entries.append(QVariantMap{{QStringLiteral("icon"), row.icon},
                               {QStringLiteral("title"), row.title},
                               {QStringLiteral("subtitle"), row.subtitle},
                               {QStringLiteral("action"), row.action}});
  return entries;
}

// Rows are converted by rowsForView, so they carry the same keys inside a section as on their own.
// A section named "Storage" gets the heading "STORAGE".
QVariantList sectionsForView(const QList<SettingsSection>& sections) {
  QVariantList entries;
  for (const SettingsSection& section : sections)
    entries.append(QVariantMap{{QStringLiteral("name"), section.name},
                               {QStringLiteral("heading"), section.heading()},
                               {QStringLiteral("rows"), rowsForView(section.rows)}});
  return entries;
}

}  // namespace kav
