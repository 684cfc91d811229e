/*
 * Covers the settings rows as data, the clean-up of temporary files, and the object that carries
 * out a row's action. The rows are plain values whose action name and subtitle are later passed to
 * SettingsRowActions, which opens an address, starts the cleaner or shows the shortcuts. The
 * cleaner asks for a plan of folders, files in use and an age limit, and returns the files removed
 * and bytes freed, which become the message shown. The clean-up tests run on real files in a
 * temporary folder, since modification times and lock files decide what is kept.
 */
#include "features/settings/settings_rows.h"
#include "features/settings/profile/profile_view_model.h"

#include <QVariantMap>
#include <gmock/gmock.h>

namespace kav::test {
namespace {

TEST(SettingsRows, TheInformationalSectionsInOrder) {
  // The full content is spelled out, so a changed word, icon, action or order fails. Rows with
  // three values have no action and are only information; for the policy rows the subtitle is also
  // the address to open.
  const QList<SettingsSection> expected{
      {"Defaults",
       {{"language", "Language", "English"},
        {"dark_mode", "Theme", "System default"},
        {"timer", "Default video duration", "10 seconds"},
        {"aspect_ratio", "Default video preset", "Reels"},
        {"fit_screen", "Default resize mode", "Fit"}}},
      {"Storage",
       {{"cleaning_services", "Clear temporary files", "Video engine cleanup will run here.", "clearTemporaryFiles"}}},
      {"About",
       {{"privacy_tip", "Privacy Policy", privacyPolicyAddress(), "openAddress"},
        {"description", "Terms of Service", termsOfServiceAddress(), "openAddress"},
        {"keyboard", "Keyboard shortcuts", "F1", "showShortcuts"}}},
  };
  EXPECT_TRUE(informationalSettingsSections() == expected);
  QStringList headings;
  for (const SettingsSection& section : informationalSettingsSections()) headings << section.heading();
  // Headings are the section names in capitals, derived by heading() and not stored as separate
  // text.
  EXPECT_EQ(headings, (QStringList{"DEFAULTS", "STORAGE", "ABOUT"}));
}

TEST(SettingsRows, PolicyAddressesAreTheBuildSettingsAndTheInfoViewShowsTheSameRows) {
  EXPECT_TRUE(privacyPolicyAddress().startsWith("http"));
  EXPECT_TRUE(termsOfServiceAddress().startsWith("http"));
  EXPECT_NE(privacyPolicyAddress(), termsOfServiceAddress());

  // The information page must offer the same three rows, in the same order, as the About section
  // above.
  const QVariantList shown = ProfileViewModel().policyRows();
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[2].toMap().value("title").toString(), "Keyboard shortcuts");
  EXPECT_EQ(shown[0].toMap().value("action").toString(), "openAddress");
  EXPECT_EQ(shown[0].toMap().value("title").toString(), "Privacy Policy");
  EXPECT_EQ(shown[0].toMap().value("subtitle").toString(), privacyPolicyAddress());
  EXPECT_EQ(shown[1].toMap().value("title").toString(), "Terms of Service");
  EXPECT_EQ(shown[1].toMap().value("subtitle").toString(), termsOfServiceAddress());
  EXPECT_EQ(ProfileViewModel::promotionsPlacement(), "USER_DASHBOARD_LEFT");
}

TEST(SettingsRows, ViewEntriesCarryHeadingsAndRows) {
  // QML gets nested lists of maps, so the key names read below are what the view binds to; a
  // renamed key would give empty values there instead of a build error.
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

#include "core/platform/temporary_files.h"
#include "core/platform/work_folder_lock.h"
#include "core/widgets/keyboard_help.h"
#include "features/settings/settings_row_actions.h"
#include "support/await_task.h"
#include "support/fake_url_opener.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace kav::test {
namespace {

// Creates missing parent folders first, then writes the given number of bytes. The file is closed
// on return, so its size on disk is exact when the cleaner adds it up. A failed ASSERT leaves this
// helper but not the calling test.
void writeBytes(const QString& path, int bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(bytes, 'k'));
}

// A temporary folder as the app leaves it: results, takes, thumbnails, work folders, and files
// of other programs that must survive.
class TemporaryFilesTest : public ::testing::Test {
 protected:
  QString at(const QString& relative) const { return m_root.filePath(relative); }
  // Built anew on each call, so the one-hour limit counts from the moment of clearing. The file
  // listed in use stands for the result on screen.
  TemporaryFilesPlan plan() const {
    return {.temporaryFolder = at("tmp"),
            .thumbnailsFolder = at("cache/Kavendum Thumbnails"),
            .exportsFolder = at("Documents/Kavendum Exports"),
            .inUse = {at("tmp/kavendum_html_300.mp4")},
            .staleBefore = QDateTime::currentDateTime().addSecs(-3600)};
  }
  // Deleted with its contents when the fixture goes, so each test starts with an empty tree.
  QTemporaryDir m_root;
};

TEST_F(TemporaryFilesTest, ClearsLeftoversKeepsWhatIsInUseAndReportsTheSpace) {
  writeBytes(at("tmp/kavendum_html_100.mp4"), 1000);
  writeBytes(at("tmp/kavendum_html_300.mp4"), 5000);  // on screen
  writeBytes(at("tmp/kavendum_narration_200.m4a"), 700);
  writeBytes(at("tmp/someone-elses.tmp"), 50);
  writeBytes(at("cache/Kavendum Thumbnails/a.png"), 200);
  writeBytes(at("cache/Kavendum Thumbnails/sub/b.png"), 100);
  // Written before the folder's time is set back below: creating a file in a folder renews the
  // folder's modification time, and the work folder would look recent again.
  writeBytes(at("Documents/Kavendum Exports/work-1/seg-0.mp4"), 400);
  writeBytes(at("Documents/Kavendum Exports/work-2/seg-0.mp4"), 400);  // a run going on now
  writeBytes(at("Documents/Kavendum Exports/1.mp4"), 9000);            // a finished export
  // Left by a run two days ago.
  ASSERT_EQ(QProcess::execute("touch", {"-d", "2 days ago", at("Documents/Kavendum Exports/work-1")}), 0);

  const TemporaryFilesCleanup cleanup = awaitTask(TemporaryFilesCleaner([this] { return plan(); }).clear());
  // The sum is 2400 bytes, and 2400 / 1024 is 2.34, shown as 2.3 KB. The count of five covers
  // files only: the removed folders "sub" and "work-1" add nothing to it.
  EXPECT_EQ(cleanup, (TemporaryFilesCleanup{.bytesFreed = 1000 + 700 + 200 + 100 + 400, .filesRemoved = 5}));
  for (const char* gone : {"tmp/kavendum_html_100.mp4", "tmp/kavendum_narration_200.m4a",
                           "cache/Kavendum Thumbnails/a.png", "cache/Kavendum Thumbnails/sub",
                           "Documents/Kavendum Exports/work-1"})
    EXPECT_FALSE(QFileInfo::exists(at(gone))) << gone;
  for (const char* kept : {"tmp/kavendum_html_300.mp4", "tmp/someone-elses.tmp", "cache/Kavendum Thumbnails",
                           "Documents/Kavendum Exports/work-2/seg-0.mp4", "Documents/Kavendum Exports/1.mp4"})
    EXPECT_TRUE(QFileInfo::exists(at(kept))) << kept;
  EXPECT_EQ(freedSpaceText(cleanup), QString::fromUtf8("Cleared 5 temporary files \u00b7 2.3 KB freed"));
  // A second pass over the same tree finds nothing more to remove, so what was kept is kept for
  // good reason and not by chance of order.
  EXPECT_EQ(freedSpaceText(clearTemporaryFiles(plan())), "No temporary files to clear");
}

// The lock decides first and the age only without one: a held lock keeps even an old folder, a
// lock with a dead owner lets even a new folder go, and a folder with no lock goes once it is
// older than the limit.
TEST_F(TemporaryFilesTest, AWorkFolderGoesOnlyWhenNoLiveRunHoldsItsLock) {
  // The pid of a process that has ended: its lock has no owner any more.
  QProcess ended;
  ended.start(QStringLiteral("true"));
  ASSERT_TRUE(ended.waitForFinished());
  // Follows the layout QLockFile writes: process id, application name and host name, one per line.
  // The host must be this machine, because a process id from another host can't be checked here.
  const QString deadOwner =
      QStringLiteral("%1\nkavendum\n%2\n").arg(ended.processId()).arg(QSysInfo::machineHostName());
  enum class Lock { none, heldHere, deadOwner };
  struct Case {
    const char* folder;
    Lock lock;
    bool old;
    bool removed;
  };
  const Case cases[] = {
      {"work-held-old", Lock::heldHere, true, false},  // a long export still running
      {"work-held-new", Lock::heldHere, false, false},
      {"work-dead-new", Lock::deadOwner, false, true},  // killed a minute ago
      {"work-bare-new", Lock::none, false, false},      // being set up
      {"work-bare-old", Lock::none, true, true},
  };
  // Keeps the locks taken for the whole test. QLockFile unlocks when destroyed, so a lock local to
  // the loop would be gone before the clearing runs.
  std::vector<std::unique_ptr<QLockFile>> held;
  for (const Case& c : cases) {
    const QString folder = at(QStringLiteral("Documents/Kavendum Exports/") + c.folder);
    writeBytes(folder + QStringLiteral("/segment-0.mp4"), 10);
    const QString lockPath = folder + QLatin1Char('/') + workFolderLockName();
    if (c.lock == Lock::heldHere) {
      held.push_back(std::make_unique<QLockFile>(lockPath));
      // A timeout of 0 means one attempt without waiting; nobody else can hold a lock in this
      // fresh folder.
      ASSERT_TRUE(held.back()->tryLock(0));
    } else if (c.lock == Lock::deadOwner) {
      QFile lock(lockPath);
      ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
      lock.write(deadOwner.toUtf8());
    }
    // Comes last because the segment and lock files written above renew the folder's time.
    if (c.old) ASSERT_EQ(QProcess::execute("touch", {"-d", "2 days ago", folder}), 0);
  }
  clearTemporaryFiles(plan());
  for (const Case& c : cases)
    EXPECT_EQ(QFileInfo::exists(at(QStringLiteral("Documents/Kavendum Exports/") + c.folder)), !c.removed) << c.folder;
}

TEST_F(TemporaryFilesTest, OnlyTheNewestTenHtmlResultsStay) {
  // Gives 1000 to 13000. Keeping ten leaves 4000 to 13000, and 2000 stays because it is on screen,
  // so 1000 and 3000 are removed. Sorted as text, 10000 would come before 2000, so the numbers
  // reveal a wrong ordering.
  for (int i = 1; i <= 13; ++i) writeBytes(at(QStringLiteral("tmp/kavendum_html_%1.mp4").arg(i * 1000)), 10);
  writeBytes(at("tmp/kavendum_html_notes.txt"), 10);
  // The one on screen is older than the ten but stays.
  EXPECT_EQ(pruneHtmlResults(at("tmp"), 10, at("tmp/kavendum_html_2000.mp4")), 2);
  QStringList left = QDir(at("tmp")).entryList({"kavendum_html_*"}, QDir::Files, QDir::Name);
  // Ten newest, the one on screen and the text file, which has the prefix but is not an mp4
  // result.
  EXPECT_EQ(left.size(), 12);
  EXPECT_FALSE(left.contains("kavendum_html_1000.mp4"));
  EXPECT_FALSE(left.contains("kavendum_html_3000.mp4"));
  EXPECT_TRUE(left.contains("kavendum_html_2000.mp4"));
  EXPECT_TRUE(left.contains("kavendum_html_notes.txt"));
}

TEST_F(TemporaryFilesTest, RowActionsOpenTheBrowserClearAndShowTheShortcuts) {
  FakeUrlOpener opener;
  TemporaryFilesCleaner cleaner([this] { return plan(); });
  SettingsRowActions actions(opener, cleaner);
  QSignalSpy messages(&actions, &SettingsRowActions::message);

  for (const SettingsRow& row : policyRows()) actions.activate(row.action, row.subtitle);
  EXPECT_EQ(opener.opened(), (QList<QUrl>{QUrl(privacyPolicyAddress()), QUrl(termsOfServiceAddress())}));
  // Success says nothing; a message appears only when an address could not be opened.
  EXPECT_EQ(messages.count(), 0);
  opener.setSucceeds(false);
  actions.activate("openAddress", termsOfServiceAddress());
  ASSERT_EQ(messages.count(), 1);
  // takeFirst also empties the spy, so the next action counts from zero again.
  EXPECT_EQ(messages.takeFirst().at(0).toString(), "Could not open " + termsOfServiceAddress());

  writeBytes(at("tmp/kavendum_narration_5.m4a"), 2048);
  // Busy while the files go (the clearing may end before activate returns).
  QSignalSpy clearingSteps(&actions, &SettingsRowActions::clearingChanged);
  actions.activate("clearTemporaryFiles", {});
  // The message closes the action, so waiting for it makes the checks of the busy state below
  // meaningful.
  QTRY_COMPARE(messages.count(), 1);
  // One change when clearing starts and one when it ends. A spy sees both even if they happen
  // within activate, where polling clearing() could miss the busy state.
  EXPECT_EQ(clearingSteps.count(), 2);
  EXPECT_FALSE(actions.clearing());
  EXPECT_EQ(messages.takeFirst().at(0).toString(), QString::fromUtf8("Cleared 1 temporary file \u00b7 2.0 KB freed"));

  EXPECT_FALSE(KeyboardHelp::instance()->shown());
  actions.activate("showShortcuts", {});
  EXPECT_TRUE(KeyboardHelp::instance()->shown());
  // Closes the process-wide help so that its state does not leak into other tests.
  KeyboardHelp::instance()->hide();
}

}  // namespace
}  // namespace kav::test
