#include "settings_rows.h"

#include <QVariantMap>

namespace kav {

QString privacyPolicyAddress() { return QStringLiteral(KAVENDUM_PRIVACY_URL); }

QString termsOfServiceAddress() { return QStringLiteral(KAVENDUM_TERMS_URL); }

QList<SettingsRow> policyRows() {
  return {
      {QStringLiteral("privacy_tip"), QStringLiteral("Privacy Policy"), privacyPolicyAddress()},
      {QStringLiteral("description"), QStringLiteral("Terms of Service"), termsOfServiceAddress()},
  };
}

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
            QStringLiteral("Video engine cleanup will run here.")},
       }},
      {QStringLiteral("About"), policyRows()},
  };
}

QVariantList rowsForView(const QList<SettingsRow>& rows) {
  QVariantList entries;
  for (const SettingsRow& row : rows)
    entries.append(QVariantMap{{QStringLiteral("icon"), row.icon},
                               {QStringLiteral("title"), row.title},
                               {QStringLiteral("subtitle"), row.subtitle}});
  return entries;
}

QVariantList sectionsForView(const QList<SettingsSection>& sections) {
  QVariantList entries;
  for (const SettingsSection& section : sections)
    entries.append(QVariantMap{{QStringLiteral("name"), section.name},
                               {QStringLiteral("heading"), section.heading()},
                               {QStringLiteral("rows"), rowsForView(section.rows)}});
  return entries;
}

}  // namespace kav
