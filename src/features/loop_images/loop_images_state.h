#pragma once

#include "shared/media/editor_options.h"
#include "video_engine/export_types.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace kav {

// `notDone`: left when a batch was cancelled before the item was rendered.
enum class LoopItemStatus { ready, rendering, done, error, notDone };

// One picked image of the batch; only its status and result change.
struct LoopItem {
  QString id;
  QString path;
  QString name;
  LoopItemStatus status = LoopItemStatus::ready;
  std::optional<QString> resultPath;

  LoopItem copyWith(LoopItemStatus nextStatus, std::optional<QString> nextResultPath = std::nullopt) const;

  friend bool operator==(const LoopItem&, const LoopItem&) = default;
};

struct LoopSize {
  QString id;
  QString label;
  QString aspect;
  int width = 0;
  int height = 0;
  friend bool operator==(const LoopSize&, const LoopSize&) = default;
};

// Vertical, square, portrait, landscape.
const QList<LoopSize>& loopSizes();

inline constexpr int maxLoopItems = 30;

struct LoopImagesState {
  struct Patch {
    std::optional<QList<LoopItem>> items = {};
    std::optional<QString> sizeId = {};
    std::optional<int> durationSeconds = {};
    std::optional<ResizeMode> resizeMode = {};
    std::optional<ExportQuality> exportQuality = {};
    std::optional<bool> isRunning = {};
  };

  QList<LoopItem> items;
  QString sizeId = QStringLiteral("vertical");
  int durationSeconds = 10;
  ResizeMode resizeMode = ResizeMode::fill;
  ExportQuality exportQuality = ExportQuality::fhd1080;
  bool isRunning = false;

  LoopImagesState copyWith(const Patch& patch) const;

  // The vertical size when the id is unknown.
  LoopSize size() const;
  QSize outputSize() const;
  qint64 estimatedBytesPerVideo() const;
  int doneCount() const;

  friend bool operator==(const LoopImagesState&, const LoopImagesState&) = default;
};

// The old items followed by the paths not yet listed (each once), cut to the first 30.
// Ids read "<nowMicroseconds>-<position within the added paths>".
QList<LoopItem> appendLoopItems(const QList<LoopItem>& items, const QStringList& paths, qint64 nowMicroseconds);

// The step of the "Shorter"/"Longer" buttons, chosen from the current value.
int loopDurationStep(int seconds);
int longerLoopDuration(int seconds);
int shorterLoopDuration(int seconds);

// "Convert 1 image", "Convert 3 images".
QString loopConvertLabel(int count);

}  // namespace kav
