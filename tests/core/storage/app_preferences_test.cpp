/*
 * Tests AppPreferences on a real INI file in a temporary folder. To imitate a restart, a test
 * opens a second QSettings on the same file and reads it through a new AppPreferences. The setters
 * return tasks, so they are waited for before anything is read back. The last test covers the
 * process-wide holder, which has to be bound before use.
 */
#include "core/storage/app_preferences.h"
#include "core/storage/preference_keys.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace kav {
namespace {

class AppPreferencesTest : public ::testing::Test {
 protected:
  // The file name is fixed, so a further call gives a separate object on the same stored data.
  std::unique_ptr<QSettings> openSettings() const {
    return std::make_unique<QSettings>(m_folder.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat);
  }

  // The order of these members matters: the folder must exist before the settings file is opened
  // in it, and the preferences need the settings pointer. Destruction runs the other way round, so
  // the folder is removed last.
  QTemporaryDir m_folder;
  std::unique_ptr<QSettings> m_settings = openSettings();
  AppPreferences m_preferences{m_settings.get()};
};

TEST_F(AppPreferencesTest, FlagsDefaultToFalseAndSurviveAReopen) {
  EXPECT_FALSE(m_preferences.hasSeenOnboarding());
  EXPECT_FALSE(m_preferences.hasRequestedRatingAfterFirstExport());

  QCoro::waitFor(m_preferences.setHasSeenOnboarding());
  QCoro::waitFor(m_preferences.setHasRequestedRatingAfterFirstExport());

  auto reopened = openSettings();
  AppPreferences again(reopened.get());
  EXPECT_TRUE(again.hasSeenOnboarding());
  EXPECT_TRUE(again.hasRequestedRatingAfterFirstExport());
  EXPECT_EQ(again.store(), reopened.get());
}

TEST_F(AppPreferencesTest, UndecodableSessionIsAbsentAndLeftUntouched) {
  EXPECT_EQ(m_preferences.savedEditorSession(), std::nullopt);
  // Covers valid JSON that is not an object, broken JSON and empty text. They all have to read as
  // no session, just like the missing key above.
  for (const QString& stored : {QStringLiteral("[1,2,3]"), QStringLiteral("not json {"), QStringLiteral("\"text\""),
                                QStringLiteral("")}) {
    m_settings->setValue(preference_keys::editorSession, stored);
    EXPECT_EQ(m_preferences.savedEditorSession(), std::nullopt) << stored.toStdString();
    // Reading must not delete or repair text it cannot decode, so the raw value has to be the same
    // afterwards.
    EXPECT_EQ(m_settings->value(preference_keys::editorSession).toString(), stored);
  }
}

TEST_F(AppPreferencesTest, SessionRoundTripsAndClears) {
  const QVariantMap session{{QStringLiteral("presetId"), QStringLiteral("square")},
                            {QStringLiteral("durationSeconds"), 12},
                            {QStringLiteral("media"), QVariantList{QVariantMap{{QStringLiteral("path"), QStringLiteral("/a.png")}}}}};
  QCoro::waitFor(m_preferences.saveEditorSession(session));

  auto reopened = openSettings();
  const auto restored = AppPreferences(reopened.get()).savedEditorSession();
  ASSERT_TRUE(restored.has_value());
  EXPECT_EQ(*restored, session);

  QCoro::waitFor(m_preferences.clearEditorSession());
  EXPECT_EQ(m_preferences.savedEditorSession(), std::nullopt);
  // Clearing has to remove the key itself and not merely store an empty value, which would also
  // read as absent.
  EXPECT_FALSE(m_settings->contains(preference_keys::editorSession));
}

TEST_F(AppPreferencesTest, OrderedSessionKeepsItsMemberOrder) {
  OrderedJsonObject session;
  // The names are deliberately out of alphabetical order: a QVariantMap would write alpha, mid,
  // zeta. The invalid QVariant has to appear as null and not be dropped.
  session.add(QStringLiteral("zeta"), 1).add(QStringLiteral("alpha"), QVariant()).add(QStringLiteral("mid"), 0.5);
  QCoro::waitFor(m_preferences.saveEditorSession(session));
  EXPECT_EQ(m_settings->value(preference_keys::editorSession).toString(),
            QStringLiteral(R"({"zeta":1,"alpha":null,"mid":0.5})"));
}

TEST(AppPreferencesHolder, FailsLoudlyUntilBound) {
  // The holder is shared by the whole process, so a binding left by earlier code is removed first.
  bindAppPreferences(nullptr);
  try {
    appPreferences();
    FAIL() << "reading the unbound holder must fail";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "AppPreferences must be overridden at startup.");
  }
  QTemporaryDir folder;
  QSettings settings(folder.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
  AppPreferences preferences(&settings);
  bindAppPreferences(&preferences);
  EXPECT_EQ(&appPreferences(), &preferences);
  // The bound object lives on this stack frame, so the holder must let go of it before the test
  // returns.
  bindAppPreferences(nullptr);
}

}  // namespace
}  // namespace kav
