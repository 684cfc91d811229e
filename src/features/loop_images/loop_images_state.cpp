/*
 * Works out everything derived from the batch's state, with no side effects: each change builds a
 * modified copy and leaves the original as it was. The chosen size id is looked up in a fixed
 * table and scaled to the export quality, and that pixel size feeds the file size estimate. New
 * paths are merged into the item list without duplicates and under a cap, while duration steps
 * pass through the shared normalizer.
 */
#include "loop_images_state.h"

#include "core/platform/paths.h"
#include "shared/media/editor_format.h"

#include <QSet>
#include <algorithm>

namespace kav {

// Without a new path the copy keeps the old one, so this cannot clear a result: a done item set
// back to rendering still carries its resultPath.
LoopItem LoopItem::copyWith(LoopItemStatus nextStatus, std::optional<QString> nextResultPath) const {
  LoopItem next = *this;
  next.status = nextStatus;
  if (nextResultPath) next.resultPath = std::move(nextResultPath);
  return next;
}

const QList<LoopSize>& loopSizes() {
  static const QList<LoopSize> sizes{
      {QStringLiteral("vertical"), QStringLiteral("Vertical"), QStringLiteral("9:16"), 1080, 1920},
      {QStringLiteral("square"), QStringLiteral("Square"), QStringLiteral("1:1"), 1080, 1080},
      {QStringLiteral("portrait"), QStringLiteral("Portrait"), QStringLiteral("4:5"), 1080, 1350},
      {QStringLiteral("landscape"), QStringLiteral("Landscape"), QStringLiteral("16:9"), 1920, 1080},
  };
  return sizes;
}

// Fields left unset in the patch keep their value. A set but empty item list is still a change and
// empties the batch.
LoopImagesState LoopImagesState::copyWith(const Patch& patch) const {
  LoopImagesState next = *this;
  if (patch.items) next.items = *patch.items;
  if (patch.sizeId) next.sizeId = *patch.sizeId;
  if (patch.durationSeconds) next.durationSeconds = *patch.durationSeconds;
  if (patch.resizeMode) next.resizeMode = *patch.resizeMode;
  if (patch.exportQuality) next.exportQuality = *patch.exportQuality;
  if (patch.isRunning) next.isRunning = *patch.isRunning;
  return next;
}

LoopSize LoopImagesState::size() const {
  for (const LoopSize& candidate : loopSizes()) {
    if (candidate.id == sizeId) return candidate;
  }
  // The fallback is the table's first entry, so putting another size first would change it.
  return loopSizes().first();
}

QSize LoopImagesState::outputSize() const {
  const LoopSize chosen = size();
  return scaleDimensionsToQuality(chosen.width, chosen.height, exportQuality);
}

qint64 LoopImagesState::estimatedBytesPerVideo() const {
  const QSize output = outputSize();
  return estimateExportBytes(durationSeconds, false, false, output.width(), output.height(), 30);
}

int LoopImagesState::doneCount() const {
  return static_cast<int>(
      std::count_if(items.cbegin(), items.cend(), [](const LoopItem& item) { return item.status == LoopItemStatus::done; }));
}

QList<LoopItem> appendLoopItems(const QList<LoopItem>& items, const QStringList& paths, qint64 nowMicroseconds) {
  QSet<QString> known;
  for (const LoopItem& item : items) known.insert(item.path);
  QList<LoopItem> next = items;
  for (qsizetype index = 0; index < paths.size(); ++index) {
    const QString& path = paths.at(index);
    if (known.contains(path)) continue;
    known.insert(path);
    // The index counts skipped duplicates too: adding a, a, b at 500 gives the ids 500-0 and
    // 500-2. Ids from separate calls differ only if their timestamps do.
    next.append(LoopItem{.id = QStringLiteral("%1-%2").arg(nowMicroseconds).arg(index),
                         .path = path,
                         .name = lastPathSegment(path),
                         .status = LoopItemStatus::ready,
                         .resultPath = std::nullopt});
  }
  // Cutting from the end favours older items: 28 items plus 5 new paths keep only the first 2 of
  // the new ones.
  if (next.size() > maxLoopItems) next.resize(maxLoopItems);
  return next;
}

// The current value picks the step in both directions, so steps do not mirror at a boundary: 59
// goes up to 60, but 60 goes down to 50 before normalizing.
int loopDurationStep(int seconds) {
  if (seconds < 60) return 1;
  if (seconds < 600) return 10;
  return 60;
}

// Widened to 64 bits so that adding the step near the int maximum cannot overflow before
// normalizing.
int longerLoopDuration(int seconds) { return normalizeDurationSeconds(qint64(seconds) + loopDurationStep(seconds)); }

int shorterLoopDuration(int seconds) { return normalizeDurationSeconds(qint64(seconds) - loopDurationStep(seconds)); }

QString loopConvertLabel(int count) {
  return QStringLiteral("Convert %1 %2").arg(count).arg(count == 1 ? QStringLiteral("image") : QStringLiteral("images"));
}

}  // namespace kav
