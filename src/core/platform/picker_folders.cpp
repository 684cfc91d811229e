/*
 * Decides where a file dialog opens and stores the folder it was last used in. The offered
 * extensions are first sorted into a kind, and that kind selects both the settings key and the
 * standard folder to fall back on. A choice passed to remember() is what startFolder() reads back
 * for the same kind, so each kind keeps its own folder.
 */
#include "core/platform/picker_folders.h"

#include "core/platform/media_extensions.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

namespace kav {
namespace {

bool allPickerExtensionsIn(const QStringList& extensions, const QStringList& family) {
  // An empty list would satisfy all_of for every family, so it is ruled out first and ends up as
  // documents.
  return !extensions.isEmpty() && std::all_of(extensions.begin(), extensions.end(), [&](const QString& extension) {
    return family.contains(extension.toLower());
  });
}

// Wider than media_extensions::photos(), so a dialog that also offers "gif" or "bmp" still counts
// as a photo dialog.
const QStringList& pickerPhotoExtensions() {
  static const QStringList list{"jpg", "jpeg", "png", "webp", "heic", "heif", "gif", "bmp", "tif", "tiff", "avif"};
  return list;
}
const QStringList& pickerVideoExtensions() { return media_extensions::videos(); }
const QStringList& pickerAudioExtensions() {
  static const QStringList list{"mp3", "m4a", "aac", "wav", "ogg", "flac", "opus"};
  return list;
}

QString platformStandardFolder(PickerFolders::Standard which) {
  switch (which) {
    case PickerFolders::Standard::pictures: return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    case PickerFolders::Standard::videos: return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    case PickerFolders::Standard::music: return QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    case PickerFolders::Standard::documents: return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case PickerFolders::Standard::home: return QDir::homePath();
  }
  return QDir::homePath();
}

}  // namespace

// Single families are tried before the mixed one, because a list of photos alone would fit the mix
// as well. {"jpg", "mp4"} fails the first three tests and gives media; {"mp3", "mp4"} fits no
// family and gives documents.
PickerKind pickerKindFor(const QStringList& extensions) {
  if (allPickerExtensionsIn(extensions, pickerPhotoExtensions())) return PickerKind::photos;
  if (allPickerExtensionsIn(extensions, pickerVideoExtensions())) return PickerKind::videos;
  if (allPickerExtensionsIn(extensions, pickerAudioExtensions())) return PickerKind::audio;
  if (allPickerExtensionsIn(extensions, pickerPhotoExtensions() + pickerVideoExtensions())) return PickerKind::media;
  return PickerKind::documents;
}

// An empty function means the platform's folders; passing one replaces every lookup, the home
// folder included.
PickerFolders::PickerFolders(QSettings& store, StandardFolder standard)
    : m_store(store), m_standard(standard ? std::move(standard) : StandardFolder(platformStandardFolder)) {}

// These keys are stored in the user's settings, so changing one loses the folder remembered under
// it.
QString PickerFolders::preferenceKey(PickerKind kind) {
  switch (kind) {
    case PickerKind::photos: return QStringLiteral("kavendum.picker.lastFolder.photos");
    case PickerKind::videos: return QStringLiteral("kavendum.picker.lastFolder.videos");
    case PickerKind::audio: return QStringLiteral("kavendum.picker.lastFolder.audio");
    case PickerKind::media: return QStringLiteral("kavendum.picker.lastFolder.media");
    case PickerKind::documents: return QStringLiteral("kavendum.picker.lastFolder.documents");
  }
  return {};
}

QString PickerFolders::startFolder(PickerKind kind) const {
  const QString remembered = m_store.value(preferenceKey(kind)).toString();
  // A remembered folder may have been deleted or sit on an unplugged drive, so it is checked on
  // each call; the stored value stays and works again once the folder is back.
  if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) return remembered;
  Standard standard = Standard::documents;
  switch (kind) {
    case PickerKind::photos:
    case PickerKind::media: standard = Standard::pictures; break;
    case PickerKind::videos: standard = Standard::videos; break;
    case PickerKind::audio: standard = Standard::music; break;
    case PickerKind::documents: standard = Standard::documents; break;
  }
  const QString folder = m_standard(standard);
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  // The last resort is returned without a check that it exists.
  return m_standard(Standard::home);
}

void PickerFolders::remember(PickerKind kind, const QString& chosenPath, bool isFolder) {
  // An empty path leaves the earlier folder in place.
  if (chosenPath.isEmpty()) return;
  // For a file the folder around it is kept: "/data/clips/a.mp4" stores "/data/clips".
  const QString folder = isFolder ? chosenPath : QFileInfo(chosenPath).absolutePath();
  m_store.setValue(preferenceKey(kind), folder);
  // Written out at once, so the choice does not depend on a later flush.
  m_store.sync();
}

}  // namespace kav
