/*
 * Checks the choices made around a file dialog: which folder it starts in and which Qt platform
 * theme draws it. A list of offered extensions leads to a picker kind, and the kind leads to a
 * start folder, with QSettings keeping the last visited folder for each kind. Standard folders
 * come from a callback and the settings from an INI file in a temporary directory, so the folder
 * test does not depend on the user's own folders. The theme test passes plain desktop facts to a
 * function and compares the theme name it returns.
 */
#include "core/platform/dialog_theme.h"
#include "core/platform/media_extensions.h"
#include "core/platform/picker_folders.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kav {
namespace {

// Matching ignores case, as "PNG" counts beside "jpg". Photo and video extensions together give
// media, and an empty list gives documents.
TEST(PickerFolders, TheKindFollowsTheOfferedExtensions) {
  struct Case {
    QStringList extensions;
    PickerKind kind;
  };
  const Case cases[] = {
      {{"jpg", "PNG", "heic"}, PickerKind::photos},
      {{"mp4", "mov"}, PickerKind::videos},
      {{"mp3", "m4a", "wav"}, PickerKind::audio},
      {{"jpg", "png", "mp4", "mov"}, PickerKind::media},
      {{"html", "htm"}, PickerKind::documents},
      {{}, PickerKind::documents},
      // The app's own lists: Create and the overlays pick media, the tools videos, never documents
      // (an extension missing from the picker's list once sent all three to the HTML folder).
      {media_extensions::photosAndVideos(), PickerKind::media},
      {media_extensions::videos(), PickerKind::videos},
      {media_extensions::photos(), PickerKind::photos},
      {media_extensions::audio(), PickerKind::audio},
      {{"m2ts"}, PickerKind::videos},
  };
  for (const Case& c : cases) EXPECT_EQ(pickerKindFor(c.extensions), c.kind) << c.extensions.join(',').toStdString();
}

// The path text alone decides: none of these files exist.
TEST(MediaExtensions, VideosAreKnownByExtensionInAnyCase) {
  EXPECT_TRUE(media_extensions::isVideoPath(QStringLiteral("/clips/a.M2TS")));
  EXPECT_TRUE(media_extensions::isVideoPath(QStringLiteral("b.mov")));
  EXPECT_FALSE(media_extensions::isVideoPath(QStringLiteral("/clips/a.png")));
  EXPECT_FALSE(media_extensions::isVideoPath(QStringLiteral("noextension")));
}

TEST(PickerFolders, OpensWhereSuchFilesLiveThenWhereTheUserLastWentAcrossRestarts) {
  QTemporaryDir root;
  for (const char* name : {"Pictures", "Videos", "Music", "Documents", "trip"}) QDir(root.path()).mkpath(name);
  const auto standard = [&](PickerFolders::Standard which) {
    switch (which) {
      case PickerFolders::Standard::pictures: return root.filePath("Pictures");
      case PickerFolders::Standard::videos: return root.filePath("Videos");
      case PickerFolders::Standard::music: return root.filePath("Music");
      case PickerFolders::Standard::documents: return root.filePath("Documents");
      case PickerFolders::Standard::home: return root.path();
    }
    return QString();
  };
  const QString ini = root.filePath("prefs.ini");
  {
    // This store and its folders object end with the block, so the second pair stands for a
    // restart: QSettings writes pending changes when destroyed, and the new pair learns the folder
    // from the settings.
    QSettings store(ini, QSettings::IniFormat);
    PickerFolders folders(store, standard);
    EXPECT_EQ(folders.startFolder(PickerKind::photos), root.filePath("Pictures"));
    EXPECT_EQ(folders.startFolder(PickerKind::media), root.filePath("Pictures"));
    EXPECT_EQ(folders.startFolder(PickerKind::videos), root.filePath("Videos"));
    EXPECT_EQ(folders.startFolder(PickerKind::audio), root.filePath("Music"));
    EXPECT_EQ(folders.startFolder(PickerKind::documents), root.filePath("Documents"));
    // A file path goes in and its folder comes back: trip/clip.mp4 makes "trip" the next start
    // folder. The clip itself is not needed on disk.
    folders.remember(PickerKind::videos, root.filePath("trip/clip.mp4"));
  }
  QSettings store(ini, QSettings::IniFormat);
  PickerFolders restarted(store, standard);
  EXPECT_EQ(restarted.startFolder(PickerKind::videos), root.filePath("trip"));
  EXPECT_EQ(restarted.startFolder(PickerKind::photos), root.filePath("Pictures")) << "each kind remembers its own";

  // A remembered folder that is gone, or a missing standard folder, falls back.
  QDir(root.filePath("trip")).removeRecursively();
  // With both folders gone, videos has neither a remembered nor a standard place, so the answer
  // falls through to home, which the callback maps to the root.
  QDir(root.filePath("Videos")).removeRecursively();
  EXPECT_EQ(restarted.startFolder(PickerKind::videos), root.path());
}

TEST(DialogTheme, TheDesktopsOwnDialogIsChosenWhereItIsOffered) {
  const auto facts = [](bool unixDesktop, const char* requested, const char* desktop, bool bus, bool portal) {
    DialogThemeFacts result;
    result.unixDesktop = unixDesktop;
    result.requestedTheme = QString::fromLatin1(requested);
    result.currentDesktop = QString::fromLatin1(desktop);
    result.sessionBus = bus;
    result.portalThemeInstalled = portal;
    return result;
  };
  struct Case {
    const char* what;
    DialogThemeFacts facts;
    QString theme;
  };
  const Case cases[] = {
      {"Windows: the system dialog comes with Qt's platform plugin", facts(false, "", "", false, false), ""},
      {"GNOME with the portal theme", facts(true, "", "GNOME", true, true), "xdgdesktopportal"},
      {"GNOME without it: Qt's own GTK choice", facts(true, "", "GNOME", true, false), ""},
      {"KDE: Plasma's theme", facts(true, "", "KDE", true, true), ""},
      {"no session bus: no portal to reach", facts(true, "", "XFCE", false, true), ""},
      {"the user's choice wins", facts(true, "gtk3", "GNOME", true, true), ""},
  };
  // An empty name leaves the choice to Qt. Only a Unix desktop with GNOME, no requested theme, a
  // session bus and the portal theme gets a name here; the other GNOME rows and the KDE row each
  // change one of those facts.
  for (const Case& c : cases) EXPECT_EQ(dialogPlatformTheme(c.facts), c.theme) << c.what;
}

}  // namespace
}  // namespace kav
