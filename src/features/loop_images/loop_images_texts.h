#pragma once

#include "loop_images_state.h"

#include <QList>
#include <QString>

namespace kav {

// How an item's status reads on its card.
struct LoopStatusBadge {
  QString text;
  // "#AARRGGBB", as QML takes it.
  QString color;
  bool spinner = false;
  friend bool operator==(const LoopStatusBadge&, const LoopStatusBadge&) = default;
};
LoopStatusBadge loopStatusBadge(LoopItemStatus status);

// The chips of the duration step, in display order.
struct LoopDurationPreset {
  QString label;
  int seconds = 0;
};
const QList<LoopDurationPreset>& loopDurationPresets();

// The extensions offered when picking images: the still formats ffmpeg reads.
const QStringList& loopImageExtensions();

// "7/30 images"
QString loopCountTag(int count);
// "1080×1920"
QString loopSizeTag(QSize size);
// "1080 × 1920  ·  ≈ 1.2 MB each"
QString loopEstimateLine(const LoopImagesState& state);
// "10 s"
QString loopDurationText(int seconds);
// "Add images" without items, "Add more" with some.
QString loopAddButtonText(int count);
// "3 of 7 saved to Library"
QString loopDoneLine(int doneCount, int count);

// The image cards' grid: as many columns as fit cards at most 180 wide (10 apart), each card
// keeping the 180 x 210 proportion.
struct LoopCardGrid {
  int columns = 1;
  double cardWidth = 0;
  double cardHeight = 0;
  friend bool operator==(const LoopCardGrid&, const LoopCardGrid&) = default;
};
inline constexpr double kLoopCardMaxWidth = 180;
inline constexpr double kLoopCardMaxHeight = 210;
inline constexpr double kLoopCardSpacing = 10;
LoopCardGrid loopCardGrid(double width);

}  // namespace kav
