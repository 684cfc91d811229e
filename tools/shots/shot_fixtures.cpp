/*
 * Writes three flat-coloured PNG files and lists them, in order, as the media of an otherwise
 * default project.
 */
#include "shot_fixtures.h"

#include "core/platform/paths.h"

#include <QImage>

namespace kav::shots {

EditorState threePhotos(const QString& folder, int seconds) {
  EditorState project;
  const QColor colours[] = {QColor(0x8B, 0x5C, 0xF6), QColor(0xD9, 0x46, 0xEF), QColor(0x22, 0xD3, 0xEE)};
  for (int i = 0; i < 3; ++i) {
    // The names count from 1, so i = 0 gives photo-1.png.
    const QString path = paths::join(folder, QStringLiteral("photo-%1.png").arg(i + 1));
    QImage photo(64, 112, QImage::Format_RGB32);
    photo.fill(colours[i]);
    photo.save(path);
    project.media << MediaItem(path, seconds);
  }
  return project;
}

}  // namespace kav::shots
