#pragma once

#include "shared/media/editor_format.h"
#include "shared/media/editor_options.h"
#include "media_item.h"
#include "video_engine/export_types.h"
#include "shared/media/video_preset.h"

#include <QList>
#include <QMetaType>
#include <QSize>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace kav {

// The whole project of the "Create" flow; an immutable value compared by all its fields.
struct EditorState {
  Q_GADGET
  Q_PROPERTY(QVariantList media READ mediaForQml CONSTANT)
  Q_PROPERTY(int mediaCount READ mediaCount CONSTANT)
  Q_PROPERTY(int selectedIndex READ getSelectedIndex CONSTANT)
  Q_PROPERTY(bool hasAudio READ hasAudio CONSTANT)
  Q_PROPERTY(QString audioPath READ audioPathOrEmpty CONSTANT)
  // -1 when the length is unknown.
  Q_PROPERTY(int audioDurationSeconds READ audioDurationOrMinusOne CONSTANT)
  Q_PROPERTY(bool audioIsNarration READ getAudioIsNarration CONSTANT)
  Q_PROPERTY(kav::VideoPreset preset READ getPreset CONSTANT)
  Q_PROPERTY(int durationSeconds READ getDurationSeconds CONSTANT)
  Q_PROPERTY(bool fillFrame READ fillFrame CONSTANT)
  Q_PROPERTY(kav::editor_options::ExportQuality exportQuality READ getExportQuality CONSTANT)
  Q_PROPERTY(kav::editor_options::ClipEffect effect READ getEffect CONSTANT)
  Q_PROPERTY(kav::editor_options::FrameTransition transition READ getTransition CONSTANT)
  Q_PROPERTY(int totalDurationSeconds READ totalDurationSeconds CONSTANT)
  Q_PROPERTY(bool hasVideos READ hasVideos CONSTANT)
  Q_PROPERTY(bool hasImages READ hasImages CONSTANT)
  Q_PROPERTY(bool hasSelectedMedia READ hasSelectedMedia CONSTANT)
  Q_PROPERTY(kav::MediaItem selectedMedia READ selectedMediaOrEmpty CONSTANT)
  Q_PROPERTY(QSize outputResolution READ outputResolution CONSTANT)
  Q_PROPERTY(qint64 estimatedExportBytes READ estimatedExportBytes CONSTANT)
  Q_PROPERTY(bool canReset READ canReset CONSTANT)

 public:
  QList<MediaItem> media;
  // Not kept in range by itself; see selectedMedia().
  int selectedIndex = 0;
  std::optional<QString> audioPath;
  std::optional<int> audioDurationSeconds;
  bool audioIsNarration = false;
  VideoPreset preset = defaultVideoPreset();
  // Always at least 1: the length used while the timeline is empty.
  int durationSeconds = 10;
  ResizeMode resizeMode = ResizeMode::fit;
  ExportQuality exportQuality = ExportQuality::fhd1080;
  ClipEffect effect = ClipEffect::none;
  FrameTransition transition = FrameTransition::none;

  friend bool operator==(const EditorState&, const EditorState&) = default;

  struct Patch {
    std::optional<QList<MediaItem>> media = {};
    std::optional<int> selectedIndex = {};
    // Giving none keeps the path; only clearAudio removes it.
    std::optional<QString> audioPath = {};
    // Outer none keeps the length; an inner none clears it.
    std::optional<std::optional<int>> audioDurationSeconds = {};
    std::optional<bool> audioIsNarration = {};
    std::optional<VideoPreset> preset = {};
    std::optional<int> durationSeconds = {};
    std::optional<ResizeMode> resizeMode = {};
    std::optional<ExportQuality> exportQuality = {};
    std::optional<ClipEffect> effect = {};
    std::optional<FrameTransition> transition = {};
    // Wins over any audio field given alongside it.
    bool clearAudio = false;
  };
  EditorState copyWith(const Patch& patch) const;

  int totalDurationSeconds() const;
  QList<int> clipDurations() const;
  QList<double> clipVolumes() const;
  QStringList mediaPaths() const;
  QStringList imagePaths() const;
  std::optional<QString> imagePath() const;
  bool hasVideos() const;
  bool hasImages() const;
  bool exportsImageSlideshow() const;
  bool exportsMixedTimeline() const;
  bool exportsVideoSource() const;
  std::optional<MediaItem> selectedMedia() const;
  QSize outputResolution() const;
  qint64 estimatedExportBytes() const;
  bool canReset() const;

 private:
  QVariantList mediaForQml() const;
  int mediaCount() const { return static_cast<int>(media.size()); }
  int getSelectedIndex() const { return selectedIndex; }
  bool hasAudio() const { return audioPath.has_value(); }
  QString audioPathOrEmpty() const { return audioPath.value_or(QString()); }
  int audioDurationOrMinusOne() const { return audioDurationSeconds.value_or(-1); }
  bool getAudioIsNarration() const { return audioIsNarration; }
  VideoPreset getPreset() const { return preset; }
  int getDurationSeconds() const { return durationSeconds; }
  bool fillFrame() const { return resizeMode == ResizeMode::fill; }
  ExportQuality getExportQuality() const { return exportQuality; }
  ClipEffect getEffect() const { return effect; }
  FrameTransition getTransition() const { return transition; }
  bool hasSelectedMedia() const { return !media.isEmpty(); }
  MediaItem selectedMediaOrEmpty() const { return selectedMedia().value_or(MediaItem()); }
};

// A new project, a failed restore and reset all start here.
inline const EditorState initialEditorState{};

// False only for an untouched project: no media, no audio, the default preset, 10 s and fit.
// Quality, effect and transition do not count.
bool canReset(const EditorState& state);

}  // namespace kav

Q_DECLARE_METATYPE(kav::EditorState)
