/*
 * Supplies the fixed table of output formats, the separate preset for new projects and a lookup by
 * id. The table and the default are built on first use and live until exit, so references to them
 * stay valid.
 */
#include "video_preset.h"

namespace kav {

const QList<VideoPreset>& videoPresets() {
  // The first row doubles as the fallback for unknown ids, so reordering changes that too.
  static const QList<VideoPreset> presets{
      {QStringLiteral("reels"), QStringLiteral("Reels / Shorts / TikTok"), 1080, 1920, QStringLiteral("9:16"), QStringLiteral("smartphone")},
      {QStringLiteral("square"), QStringLiteral("Square Post"), 1080, 1080, QStringLiteral("1:1"), QStringLiteral("crop_square")},
      {QStringLiteral("portrait"), QStringLiteral("Portrait Post"), 1080, 1350, QStringLiteral("4:5"), QStringLiteral("crop_portrait")},
      {QStringLiteral("landscape"), QStringLiteral("YouTube Landscape"), 1920, 1080, QStringLiteral("16:9"), QStringLiteral("crop_landscape")},
      {QStringLiteral("original"), QStringLiteral("Original Size"), 0, 0, QStringLiteral("Original"), QStringLiteral("photo_size_select_actual")},
  };
  return presets;
}

const VideoPreset& defaultVideoPreset() {
  // Shares its id with the first row, so looking up "reels" returns the table's row, not this
  // object.
  static const VideoPreset preset{QStringLiteral("reels"), QStringLiteral("Reels"), 1080, 1920, QStringLiteral("9:16"),
                                  QStringLiteral("smartphone")};
  return preset;
}

VideoPreset presetById(const QString& id) {
  for (const VideoPreset& preset : videoPresets())
    if (preset.id == id) return preset;
  return videoPresets().first();
}

}  // namespace kav

#include "moc_video_preset.cpp"
