/*
 * Holds the fixed tables behind navigation: screens by path, the home tabs, and the orders in
 * which the sidebar and the drawer list them. The tables are built on first use and live until the
 * process ends, so references and pointers into them stay valid. The orders hold positions in the
 * tab list, which must therefore change together with it. View URLs are stored whether or not
 * their file exists; existingResourceUrl does that check.
 */
#include "route_table.h"

#include <QFile>

namespace kav::routes {
namespace {

QString moduleFile(const char* relative) { return QLatin1String(kModulePrefix) + QLatin1String(relative); }

}  // namespace

// Paths must be unique, as findRoute returns the first match.
const QList<RouteEntry>& routeTable() {
  static const QList<RouteEntry> table{
      {"/", "SplashScreen", moduleFile("Splash/qml/SplashScreen.qml")},
      {"/onboarding", "OnboardingScreen", moduleFile("Onboarding/qml/OnboardingScreen.qml")},
      {"/home", "AppTabsScreen", moduleFile("Shell/qml/AppTabsScreen.qml")},
      {"/editor", "EditorScreen", moduleFile("Editor/qml/EditorScreen.qml")},
      {"/export", "ExportProgressScreen", moduleFile("Export/qml/ExportProgressScreen.qml")},
      {"/preview", "PreviewScreen", moduleFile("Preview/qml/PreviewScreen.qml")},
      {"/upload-media", "UploadMediaScreen", moduleFile("Editor/qml/UploadMediaScreen.qml")},
      {"/choose-preset", "ChoosePresetScreen", moduleFile("Editor/qml/ChoosePresetScreen.qml")},
      {"/add-audio", "AddAudioScreen", moduleFile("Editor/qml/AddAudioScreen.qml")},
      {"/voice-narration", "VoiceNarrationScreen", moduleFile("Narration/qml/VoiceNarrationScreen.qml")},
      {"/pre-export-preview", "PreExportPreviewScreen", moduleFile("Editor/qml/PreExportPreviewScreen.qml")},
      {"/gallery", "GalleryScreen", moduleFile("Library/qml/GalleryScreen.qml")},
      {"/profile", "ProfileScreen", moduleFile("Profile/qml/ProfileScreen.qml")},
      {"/settings", "SettingsScreen", moduleFile("Settings/qml/SettingsScreen.qml")},
  };
  return table;
}

// The path must match exactly, including case; null means that no screen has it. The pointer leads
// into the static table, so the caller must not delete it.
const RouteEntry* findRoute(const QString& path) {
  for (const RouteEntry& entry : routeTable())
    if (entry.path == path) return &entry;
  return nullptr;
}

// A tab's leading number repeats its position, and callers index the list by position, so a new
// tab belongs at the end. HomeFrame's kTabCount (9) and kInfoTab (3) have to agree with this list.
const QList<HomeTab>& homeTabs() {
  static const QList<HomeTab> tabs{
      {0, "Create", "Turn images into video, on this device", "add_photo_alternate", "add_photo_alternate",
       "add_photo_alternate", "add_photo_alternate", moduleFile("Editor/qml/EditorView.qml")},
      {1, "Library", "Every render you've made", "video_library", "video_library", "video_library", "video_library",
       moduleFile("Library/qml/GalleryView.qml")},
      {2, "HTML", "Capture any web page as a clip", "html", "html", "language", "language",
       moduleFile("HtmlToVideo/qml/HtmlToVideoView.qml")},
      {3, "Info", "Account & subscription", "person_outline", "person", "person_outline", "person",
       moduleFile("Profile/qml/ProfileView.qml")},
      {4, "Loop images", "Batch loops & slideshows", "repeat", "repeat_on", "repeat", "repeat_on",
       moduleFile("LoopImages/qml/LoopImagesView.qml")},
      {5, "Remove Silence", "Auto-cut the quiet gaps from a video", "content_cut", "content_cut", "content_cut",
       "content_cut", moduleFile("Silence/qml/SilenceView.qml")},
      {6, "Watermark", "Add a logo or overlay onto a video", "branding_watermark", "branding_watermark",
       "branding_watermark", "branding_watermark", moduleFile("Watermark/qml/WatermarkView.qml")},
      {7, "Speed", "Speed up a video 1x\u20134x, mute or add audio", "fast_forward", "fast_forward", "fast_forward",
       "fast_forward", moduleFile("Speed/qml/SpeedView.qml")},
      {8, "Convert", "Batch-convert HEIC & others to JPEG/PNG", "swap_horiz", "swap_horiz", "swap_horiz",
       "swap_horiz", moduleFile("Convert/qml/ConvertView.qml")},
  };
  return tabs;
}

// Each tab appears once. An index missing here would also be out of reach of the number shortcuts,
// which read this list.
const QList<int>& sidebarOrder() {
  static const QList<int> order{0, 6, 5, 7, 8, 4, 2, 1, 3};
  return order;
}

// Same as the sidebar's order except that HTML (2) comes before Loop images (4).
const QList<int>& drawerOrder() {
  static const QList<int> order{0, 6, 5, 7, 8, 2, 4, 1, 3};
  return order;
}

// Looks up by label, so a title that is not exactly a tab's label gets an empty subtitle.
QString subtitleForTitle(const QString& title) {
  for (const HomeTab& tab : homeTabs())
    if (tab.label == title) return tab.subtitle;
  return {};
}

QString existingResourceUrl(const QString& url) {
  // qrc:/a/b -> :/a/b
  const QString file = url.startsWith(QLatin1String("qrc:")) ? url.mid(3) : url;
  // QFile knows resources by the ":/" form, but the caller gets its URL back unchanged, since QML
  // loads the "qrc:" form.
  return QFile::exists(file) ? url : QString();
}

}  // namespace kav::routes
