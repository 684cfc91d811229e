#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace kav {

// An output format. Compared by id, label, size and aspect label (the icon is decoration).
struct VideoPreset {
  Q_GADGET
  Q_PROPERTY(QString id READ getId CONSTANT)
  Q_PROPERTY(QString label READ getLabel CONSTANT)
  Q_PROPERTY(int width READ getWidth CONSTANT)
  Q_PROPERTY(int height READ getHeight CONSTANT)
  Q_PROPERTY(QString aspectLabel READ getAspectLabel CONSTANT)
  Q_PROPERTY(QString icon READ getIcon CONSTANT)

 public:
  QString id;
  QString label;
  // Both 0 for the "original" row: quality scaling treats it as 1080 by 1080.
  int width = 0;
  int height = 0;
  QString aspectLabel;
  // Material icon name (rounded style).
  QString icon;

  friend bool operator==(const VideoPreset& a, const VideoPreset& b) {
    return a.id == b.id && a.label == b.label && a.width == b.width && a.height == b.height &&
           a.aspectLabel == b.aspectLabel;
  }

  QString getId() const { return id; }
  QString getLabel() const { return label; }
  int getWidth() const { return width; }
  int getHeight() const { return height; }
  QString getAspectLabel() const { return aspectLabel; }
  QString getIcon() const { return icon; }
};

// The table, in display order.
const QList<VideoPreset>& videoPresets();

// The preset of a new project. Its label differs from the "reels" row on purpose, so a new
// project shows no preset tile as selected.
const VideoPreset& defaultVideoPreset();

// The first row with exactly this id; the first row for anything else (never the default).
VideoPreset presetById(const QString& id);

}  // namespace kav

Q_DECLARE_METATYPE(kav::VideoPreset)
