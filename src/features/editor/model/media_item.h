#pragma once

#include "shared/media/editor_options.h"

#include <QMetaType>
#include <QString>
#include <optional>

namespace kav {

// One photo or clip of the timeline. Every constructor path normalises the play time (at
// least 1 s) and the volume (0.0 to 1.0), so the invariants hold for every item.
struct MediaItem {
  Q_GADGET
  Q_PROPERTY(QString path READ getPath CONSTANT)
  Q_PROPERTY(kav::editor_options::MediaKind kind READ getKind CONSTANT)
  Q_PROPERTY(bool isVideo READ isVideo CONSTANT)
  Q_PROPERTY(int durationSeconds READ getDurationSeconds CONSTANT)
  Q_PROPERTY(double volume READ getVolume CONSTANT)

 public:
  MediaItem() = default;
  // The kind is derived from the path.
  MediaItem(QString path, int durationSeconds, double volume = 1.0);

  struct Patch {
    std::optional<int> durationSeconds = {};
    std::optional<double> volume = {};
  };
  MediaItem copyWith(const Patch& patch) const;

  const QString& path() const { return m_path; }
  MediaKind kind() const { return m_kind; }
  int durationSeconds() const { return m_durationSeconds; }
  double volume() const { return m_volume; }
  bool isVideo() const { return m_kind == MediaKind::video; }

  friend bool operator==(const MediaItem&, const MediaItem&) = default;

 private:
  QString getPath() const { return m_path; }
  MediaKind getKind() const { return m_kind; }
  int getDurationSeconds() const { return m_durationSeconds; }
  double getVolume() const { return m_volume; }

  QString m_path;
  MediaKind m_kind = MediaKind::image;
  int m_durationSeconds = 1;
  double m_volume = 1.0;
};

}  // namespace kav

Q_DECLARE_METATYPE(kav::MediaItem)
