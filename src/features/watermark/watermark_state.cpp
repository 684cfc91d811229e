/*
 * Makes the changed copies on which the watermark tool's edits rest, and derives sizes and texts
 * from them. A copy takes over the fields set in the patch and keeps the others. Overlay copies
 * are also clamped, while state copies are taken as given, so the caller has to supply a selected
 * index that fits the overlays.
 */
#include "watermark_state.h"
#include "shared/media/original_names.h"

#include "shared/media/editor_format.h"
#include "shared/video_tools/video_tool_support.h"

#include <algorithm>

namespace kav {

WatermarkOverlay WatermarkOverlay::placed(const QString& path, int baseDurationSeconds) {
  WatermarkOverlay overlay;
  overlay.path = path;
  overlay.kind = mediaKindForPath(path);
  overlay.end = static_cast<double>(baseDurationSeconds);
  return overlay;
}

WatermarkOverlay WatermarkOverlay::copyWith(const Patch& patch) const {
  WatermarkOverlay next = *this;
  if (patch.x) next.x = *patch.x;
  if (patch.y) next.y = *patch.y;
  if (patch.scale) next.scale = *patch.scale;
  if (patch.start) next.start = *patch.start;
  if (patch.end) next.end = *patch.end;
  // Assigned as an optional: a patch can set or replace the length but not clear it.
  if (patch.sourceDurationSeconds) next.sourceDurationSeconds = patch.sourceDurationSeconds;
  // Clamped also when not given, so a copy is always in range.
  next.x = std::clamp(next.x, 0.0, 1.0);
  next.y = std::clamp(next.y, 0.0, 1.0);
  next.scale = std::clamp(next.scale, minScale, maxScale);
  return next;
}

QString WatermarkOverlay::name() const { return original_names::forPath(path); }

WatermarkState WatermarkState::copyWith(const Patch& patch) const {
  WatermarkState next = *this;
  if (patch.baseWidth) next.baseWidth = *patch.baseWidth;
  if (patch.baseHeight) next.baseHeight = *patch.baseHeight;
  if (patch.baseDurationSeconds) next.baseDurationSeconds = *patch.baseDurationSeconds;
  if (patch.overlays) next.overlays = *patch.overlays;
  if (patch.selectedOverlay) next.selectedOverlay = *patch.selectedOverlay;
  return next;
}

QSize WatermarkState::outputResolution() const {
  const int width = baseWidth < 1 ? 1080 : baseWidth;
  const int height = baseHeight < 1 ? 1920 : baseHeight;
  // Each side falls back on its own and then loses its remainder by two: 1921 by 1081 becomes 1920
  // by 1080.
  return {width - width % 2, height - height % 2};
}

double WatermarkState::previewAspect() const {
  if (baseWidth >= 1 && baseHeight >= 1) return static_cast<double>(baseWidth) / baseHeight;
  // The same 9:16 shape as the fallback of 1080 by 1920, used as soon as either side is unknown.
  return 0.5625;
}

QVariantList WatermarkState::overlayList() const {
  QVariantList list;
  for (const WatermarkOverlay& overlay : overlays) list.append(QVariant::fromValue(overlay));
  return list;
}

QString formatWatermarkDuration(int seconds) {
  if (seconds < 60) return QStringLiteral("%1s").arg(seconds);
  // Integer division drops the rest, which is shown only when it is not zero: 125 gives "2m 5s",
  // 120 gives "2m".
  const int minutes = seconds / 60;
  const int rest = seconds % 60;
  if (rest == 0) return QStringLiteral("%1m").arg(minutes);
  return QStringLiteral("%1m %2s").arg(minutes).arg(rest);
}

}  // namespace kav

#include "moc_watermark_state.cpp"
