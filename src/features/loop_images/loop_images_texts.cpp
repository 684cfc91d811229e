/*
 * Turns batch values into the labels, colours and card measures that the view shows. Each result
 * follows from the arguments or from a fixed list built on first use, so calls need no order and
 * leave nothing behind. Pixel sizes and estimates come from the state's own calculations and are
 * only formatted here.
 */
#include "loop_images_texts.h"

#include "shared/media/editor_format.h"

#include <QtMath>
#include <algorithm>

namespace kav {

// There is no default case, so a compiler can warn when a new status lacks a badge; the empty
// badge at the end only answers values outside the enum.
LoopStatusBadge loopStatusBadge(LoopItemStatus status) {
  switch (status) {
    case LoopItemStatus::ready: return {QStringLiteral("Ready"), QStringLiteral("#99000000"), false};
    case LoopItemStatus::rendering: return {QStringLiteral("Rendering"), QStringLiteral("#FF8B5CF6"), true};
    case LoopItemStatus::done: return {QStringLiteral("Done"), QStringLiteral("#FF16A34A"), false};
    case LoopItemStatus::error: return {QStringLiteral("Failed"), QStringLiteral("#FFDC2626"), false};
    case LoopItemStatus::notDone: return {QStringLiteral("Not done"), QStringLiteral("#FFB45309"), false};
  }
  return {};
}

const QList<LoopDurationPreset>& loopDurationPresets() {
  static const QList<LoopDurationPreset> presets{
      {QStringLiteral("10s"), 10},     {QStringLiteral("30s"), 30},     {QStringLiteral("1 min"), 60},
      {QStringLiteral("5 min"), 300},  {QStringLiteral("10 min"), 600}, {QStringLiteral("30 min"), 1800},
  };
  return presets;
}

const QStringList& loopImageExtensions() {
  static const QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                      QStringLiteral("webp"), QStringLiteral("bmp"), QStringLiteral("gif"),
                                      QStringLiteral("tif"), QStringLiteral("tiff")};
  return extensions;
}

QString loopCountTag(int count) { return QStringLiteral("%1/%2 images").arg(count).arg(maxLoopItems); }

QString loopSizeTag(QSize size) { return QStringLiteral("%1\u00d7%2").arg(size.width()).arg(size.height()); }

QString loopEstimateLine(const LoopImagesState& state) {
  const QSize size = state.outputSize();
  return QStringLiteral("%1 \u00d7 %2  \u00b7  \u2248 %3 each")
      .arg(size.width())
      .arg(size.height())
      .arg(formatFileSize(state.estimatedBytesPerVideo()));
}

QString loopDurationText(int seconds) { return QStringLiteral("%1 s").arg(seconds); }

QString loopAddButtonText(int count) {
  return count == 0 ? QStringLiteral("Add images") : QStringLiteral("Add more");
}

QString loopDoneLine(int doneCount, int count) {
  return QStringLiteral("%1 of %2 saved to Library").arg(doneCount).arg(count);
}

LoopCardGrid loopCardGrid(double width) {
  // Written as a negation so that NaN is turned away along with zero and negative widths; the
  // default grid has one column and cards of size zero.
  if (!(width > 0)) return {};
  // A column takes a card plus a gap, and the width gets one extra gap because the last card has
  // none after it. Rounding up keeps cards at or below the maximum: width 400 gives 410 / 190 =
  // 2.16, so 3 columns of (400 - 20) / 3 = 126.7, about 147.8 high. Width 560 gives exactly 3
  // columns of 180.
  const int columns =
      std::max(1, static_cast<int>(qCeil((width + kLoopCardSpacing) / (kLoopCardMaxWidth + kLoopCardSpacing))));
  const double cardWidth = (width - kLoopCardSpacing * (columns - 1)) / columns;
  return {columns, cardWidth, cardWidth * kLoopCardMaxHeight / kLoopCardMaxWidth};
}

}  // namespace kav
