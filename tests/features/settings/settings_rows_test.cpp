#include "features/settings/settings_rows.h"
#include "features/profile/profile_view_model.h"

#include <QVariantMap>
#include <gmock/gmock.h>

namespace kav::test {
namespace {

TEST(SettingsRows, TheInformationalSectionsInOrder) {
  const QList<SettingsSection> expected{
      {"Defaults",
       {{"language", "Language", "English"},
        {"dark_mode", "Theme", "System default"},
        {"timer", "Default video duration", "10 seconds"},
        {"aspect_ratio", "Default video preset", "Reels"},
        {"fit_screen", "Default resize mode", "Fit"}}},
      {"Storage", {{"cleaning_services", "Clear temporary files", "Video engine cleanup will run here."}}},
      {"About",
       {{"privacy_tip", "Privacy Policy", privacyPolicyAddress()},
        {"description", "Terms of Service", termsOfServiceAddress()}}},
  };
  EXPECT_TRUE(informationalSettingsSections() == expected);
  QStringList headings;
  for (const SettingsSection& section : informationalSettingsSections()) headings << section.heading();
  EXPECT_EQ(headings, (QStringList{"DEFAULTS", "STORAGE", "ABOUT"}));
}

TEST(SettingsRows, PolicyAddressesAreTheBuildSettingsAndTheInfoViewShowsTheSameRows) {
  EXPECT_TRUE(privacyPolicyAddress().startsWith("http"));
  EXPECT_TRUE(termsOfServiceAddress().startsWith("http"));
  EXPECT_NE(privacyPolicyAddress(), termsOfServiceAddress());

  const QVariantList shown = ProfileViewModel().policyRows();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0].toMap().value("title").toString(), "Privacy Policy");
  EXPECT_EQ(shown[0].toMap().value("subtitle").toString(), privacyPolicyAddress());
  EXPECT_EQ(shown[1].toMap().value("title").toString(), "Terms of Service");
  EXPECT_EQ(shown[1].toMap().value("subtitle").toString(), termsOfServiceAddress());
  EXPECT_EQ(ProfileViewModel::promotionsPlacement(), "USER_DASHBOARD_LEFT");
}

TEST(SettingsRows, ViewEntriesCarryHeadingsAndRows) {
  const QVariantList sections = sectionsForView(informationalSettingsSections());
  ASSERT_EQ(sections.size(), 3);
  const QVariantMap storage = sections[1].toMap();
  EXPECT_EQ(storage.value("name").toString(), "Storage");
  EXPECT_EQ(storage.value("heading").toString(), "STORAGE");
  const QVariantList rows = storage.value("rows").toList();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].toMap().value("icon").toString(), "cleaning_services");
  EXPECT_EQ(rows[0].toMap().value("subtitle").toString(), "Video engine cleanup will run here.");
}

}  // namespace
}  // namespace kav::test
