#pragma once

#include "features/editor/model/editor_state.h"

#include <QList>
#include <QString>
#include <QVariantMap>

// Texts and small numbers the Create screens show, built from the project so QML only binds.
namespace kav::editor_view_text {

// One icon / name / value row (export panel stats, pre-export summary).
struct InfoRow {
  QString icon;
  QString name;
  QString value;
  friend bool operator==(const InfoRow&, const InfoRow&) = default;
  QVariantMap toVariant() const;
};

// A selectable duration choice (preset card chips and the clip sheet's quick chips).
struct DurationChoice {
  QString label;
  int seconds = 0;
  bool selected = false;
  friend bool operator==(const DurationChoice&, const DurationChoice&) = default;
  QVariantMap toVariant() const;
};

// The source media card's line under the timeline.
QString summaryLine(const EditorState& state);
// "1080 × 1920  ·  ≈ 1.5 MB  ·  Recommended".
QString outputLine(const EditorState& state);
// "9:16 · 10s · Fit".
QString previewSubtitle(const EditorState& state);
// "Reels / Shorts / TikTok · 9:16".
QString presetSubtitle(const EditorState& state);

// The narrow layout's soundtrack step row.
QString audioStepTitle(const EditorState& state);
QString audioStepSubtitle(const EditorState& state);
// The name without folder (either separator) and without its last extension.
QString audioFileStem(const QString& path);

// The soundscape card's line for attached audio: "1:05 · /path", or the path alone.
QString attachedAudioLine(const EditorState& state);
// Where the media stays: "this computer" in the desktop form, "this phone" in the narrow one.
QString privacyLine(bool signedIn, bool desktop);

QString exportPanelTitle(const EditorState& state);
QString exportPanelSubtitle(const EditorState& state);
QList<InfoRow> statRows(const EditorState& state, bool signedIn);

// "Duration" or "Total duration", and the note shown with two or more items (empty otherwise).
QString durationTitle(const EditorState& state);
QString durationNote(const EditorState& state);
// The total chips, plus "Use audio …" when the soundtrack's length is known.
QList<DurationChoice> totalDurationChoices(const EditorState& state);
// The clip sheet's nine quick chips around the sheet's current seconds.
QList<DurationChoice> clipDurationChoices(int currentSeconds);
// What "Shorter" / "Longer" move by at this value: 1 below 60, 10 below 600, else 60.
int durationStep(int seconds);

// The frame's width ÷ height; 9:16 for presets without a fixed size.
double previewAspectRatio(const VideoPreset& preset);

// "M:SS" with unpadded whole minutes (75 -> 1:15, 600 -> 10:00).
QString playbackClock(int seconds);
// Upload thumbnails: "45s" below a minute, else total minutes and two-digit seconds.
QString uploadTileTime(int seconds);
QList<InfoRow> preExportRows(const EditorState& state);

// The clip sheet's title: "Photo 2 duration".
QString clipSheetTitle(bool isVideo, int number);
// "Volume 50%", or "Muted" at 0.
QString volumeLine(double volume);
// The slider's value label: "50%", or "Muted" at 0.
QString volumePercent(double volume);

// The audio track card: name after the last separator, and the upper-cased extension ("Audio"
// when the path has no ".").
QString trackName(const QString& path);
QString trackExtension(const QString& path);
// 40 decorative bar heights out of 44, always the same for one path.
QList<double> waveformHeights(const QString& path, int bars = 40, double fullHeight = 44);

}  // namespace kav::editor_view_text
