#pragma once

#include <algorithm>

#include "shared/media/editor_options.h"

#include <QList>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace kav {

// One logo, picture or clip placed on the base video, shown from `start` to `end` seconds.
// Position and width are fractions of the output frame; `copyWith` keeps them in range.
struct WatermarkOverlay {
  Q_GADGET
  Q_PROPERTY(QString path MEMBER path CONSTANT)
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(bool isVideo READ isVideo CONSTANT)
  Q_PROPERTY(double x MEMBER x CONSTANT)
  Q_PROPERTY(double y MEMBER y CONSTANT)
  Q_PROPERTY(double scale MEMBER scale CONSTANT)
  Q_PROPERTY(double start MEMBER start CONSTANT)
  Q_PROPERTY(double end MEMBER end CONSTANT)

 public:
  struct Patch {
    std::optional<double> x = {};
    std::optional<double> y = {};
    std::optional<double> scale = {};
    std::optional<double> start = {};
    std::optional<double> end = {};
    std::optional<int> sourceDurationSeconds = {};
  };

  static constexpr double minScale = 0.05;
  static constexpr double maxScale = 2.0;

  QString path;
  MediaKind kind = MediaKind::image;
  double x = 0.06;
  double y = 0.06;
  double scale = 0.3;
  double start = 0.0;
  double end = 0.0;
  std::optional<int> sourceDurationSeconds;

  // A new overlay at the start values, shown for the whole base video.
  static WatermarkOverlay placed(const QString& path, int baseDurationSeconds);

  WatermarkOverlay copyWith(const Patch& patch) const;
  QString name() const;
  bool isVideo() const { return kind == MediaKind::video; }

  friend bool operator==(const WatermarkOverlay&, const WatermarkOverlay&) = default;
};

// The watermark tool's base video, its facts and the overlays in stacking order (first at the
// bottom). The base is set only by building a new state, which drops every overlay.
struct WatermarkState {
  Q_GADGET
  QML_VALUE_TYPE(watermarkState)
  Q_PROPERTY(bool hasBase READ hasBase CONSTANT)
  Q_PROPERTY(QString basePath READ basePathText CONSTANT)
  Q_PROPERTY(int baseWidth MEMBER baseWidth CONSTANT)
  Q_PROPERTY(int baseHeight MEMBER baseHeight CONSTANT)
  Q_PROPERTY(int baseDurationSeconds MEMBER baseDurationSeconds CONSTANT)
  Q_PROPERTY(QVariantList overlays READ overlayList CONSTANT)
  Q_PROPERTY(int overlayCount READ overlayCount CONSTANT)
  Q_PROPERTY(int selectedOverlay MEMBER selectedOverlay CONSTANT)
  Q_PROPERTY(bool hasOverlays READ hasOverlays CONSTANT)
  Q_PROPERTY(bool canExport READ canExport CONSTANT)
  Q_PROPERTY(double previewAspect READ previewAspect CONSTANT)

 public:
  struct Patch {
    std::optional<int> baseWidth = {};
    std::optional<int> baseHeight = {};
    std::optional<int> baseDurationSeconds = {};
    std::optional<QList<WatermarkOverlay>> overlays = {};
    std::optional<int> selectedOverlay = {};
  };

  std::optional<QString> basePath;
  int baseWidth = 0;
  int baseHeight = 0;
  int baseDurationSeconds = 0;
  QList<WatermarkOverlay> overlays;
  int selectedOverlay = 0;

  WatermarkState copyWith(const Patch& patch) const;

  bool hasBase() const { return basePath.has_value(); }
  bool hasOverlays() const { return !overlays.isEmpty(); }
  bool canExport() const { return hasBase() && hasOverlays(); }
  // No overlay would ever be drawn: each window ends where it starts (or before).
  bool allWindowsEmpty() const {
    return hasOverlays() && std::all_of(overlays.cbegin(), overlays.cend(),
                                        [](const WatermarkOverlay& overlay) { return overlay.end <= overlay.start; });
  }
  int overlayCount() const { return static_cast<int>(overlays.size()); }
  // The base size (1080 × 1920 while unknown), each side lowered to an even number.
  QSize outputResolution() const;
  // Width over height of the base, 9:16 while unknown.
  double previewAspect() const;

  friend bool operator==(const WatermarkState&, const WatermarkState&) = default;

 private:
  QString basePathText() const { return basePath.value_or(QString()); }
  QVariantList overlayList() const;
};

// Whole seconds as "45s", "2m" or "1m 5s".
QString formatWatermarkDuration(int seconds);

}  // namespace kav

Q_DECLARE_METATYPE(kav::WatermarkOverlay)
Q_DECLARE_METATYPE(kav::WatermarkState)
