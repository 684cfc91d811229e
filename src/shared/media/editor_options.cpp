/*
 * Keeps the stored name and display texts of each quality, effect and transition in constant
 * tables, one row per value. Getters scan a table by value, name lookups scan it by text, and the
 * lists of values are built from the same rows. Row order therefore sets display order, and for
 * effects and transitions the first row also serves as the fallback. Adding an enumerator means
 * adding its row here too.
 */
#include "editor_options.h"

namespace kav {
namespace {

struct QualityRow {
  ExportQuality value;
  const char* name;
  const char* label;
  const char* caption;
  int shortSide;
};

// The second row is the fallback for a value without a row, so inserting or moving rows must keep
// 1080p at index 1.
constexpr QualityRow kQualities[] = {
    {ExportQuality::hd720, "hd720", "720p", "Smallest file", 720},
    {ExportQuality::fhd1080, "fhd1080", "1080p", "Recommended", 1080},
    {ExportQuality::qhd1440, "qhd1440", "2K", "Sharper", 1440},
    {ExportQuality::uhd2160, "uhd2160", "4K", "Largest file", 2160},
};

template <typename Value>
struct StyleRow {
  Value value;
  const char* name;
  const char* label;
  const char* icon;
};

// The enumerator carries an underscore because float is a keyword, but the stored name is plain
// "float". Changing a name here makes records saved under the old one load as the fallback.
constexpr StyleRow<ClipEffect> kEffects[] = {
    {ClipEffect::none, "none", "None", "block"},
    {ClipEffect::glow, "glow", "Glow", "blur_on"},
    {ClipEffect::kenBurns, "kenBurns", "Pan & Zoom", "zoom_out_map"},
    {ClipEffect::float_, "float", "Float", "waves"},
    {ClipEffect::shake, "shake", "Shake", "vibration"},
};

constexpr StyleRow<FrameTransition> kTransitions[] = {
    {FrameTransition::none, "none", "None", "block"},
    {FrameTransition::fade, "fade", "Fade", "gradient"},
    {FrameTransition::swipe, "swipe", "Swipe", "swipe"},
    {FrameTransition::zoom, "zoom", "Zoom", "center_focus_strong"},
    {FrameTransition::slideUp, "slideUp", "Slide Up", "north"},
    {FrameTransition::slideDown, "slideDown", "Slide Down", "south"},
    {FrameTransition::glitch, "glitch", "Glitch", "grain"},
    {FrameTransition::flash, "flash", "Flash", "flash_on"},
    {FrameTransition::pulse, "pulse", "Pulse", "graphic_eq"},
};

// Returns a reference into the constant table, so it stays valid for the whole run.
const QualityRow& qualityRow(ExportQuality quality) {
  for (const auto& row : kQualities)
    if (row.value == quality) return row;
  return kQualities[1];
}

// Taking the array by reference lets the compiler deduce N, so the loop covers the full table
// without a separate count. An unlisted value gets the first row, so a table must never be empty.
template <typename Value, std::size_t N>
const StyleRow<Value>& styleRow(const StyleRow<Value> (&rows)[N], Value value) {
  for (const auto& row : rows)
    if (row.value == value) return row;
  return rows[0];
}

// A missing name and an unknown one end the same way, in the first row's value. Matching is by
// stored name and exact case: "slideUp" is found, while the label "Slide Up" gives none.
template <typename Value, std::size_t N>
Value styleByName(const StyleRow<Value> (&rows)[N], const std::optional<QString>& name) {
  if (name) {
    for (const auto& row : rows)
      if (*name == QLatin1String(row.name)) return row.value;
  }
  return rows[0].value;
}

template <typename Value, std::size_t N>
QList<Value> valuesOf(const StyleRow<Value> (&rows)[N]) {
  QList<Value> values;
  for (const auto& row : rows) values.append(row.value);
  return values;
}

}  // namespace

const QList<ExportQuality>& allExportQualities() {
  // Built on the first call and kept until exit, so callers may hold the reference and repeated
  // calls cost nothing.
  static const QList<ExportQuality> values = [] {
    QList<ExportQuality> list;
    for (const auto& row : kQualities) list.append(row.value);
    return list;
  }();
  return values;
}

const QList<ClipEffect>& allClipEffects() {
  static const QList<ClipEffect> values = valuesOf(kEffects);
  return values;
}

const QList<FrameTransition>& allFrameTransitions() {
  static const QList<FrameTransition> values = valuesOf(kTransitions);
  return values;
}

QString exportQualityName(ExportQuality quality) { return QString::fromLatin1(qualityRow(quality).name); }
QString exportQualityLabel(ExportQuality quality) { return QString::fromLatin1(qualityRow(quality).label); }
QString exportQualityCaption(ExportQuality quality) { return QString::fromLatin1(qualityRow(quality).caption); }
int exportQualityShortSide(ExportQuality quality) { return qualityRow(quality).shortSide; }

QString clipEffectName(ClipEffect effect) { return QString::fromLatin1(styleRow(kEffects, effect).name); }
QString clipEffectLabel(ClipEffect effect) { return QString::fromUtf8(styleRow(kEffects, effect).label); }
QString clipEffectIcon(ClipEffect effect) { return QString::fromLatin1(styleRow(kEffects, effect).icon); }

QString frameTransitionName(FrameTransition transition) { return QString::fromLatin1(styleRow(kTransitions, transition).name); }
QString frameTransitionLabel(FrameTransition transition) { return QString::fromUtf8(styleRow(kTransitions, transition).label); }
QString frameTransitionIcon(FrameTransition transition) { return QString::fromLatin1(styleRow(kTransitions, transition).icon); }

ExportQuality exportQualityByName(const QString& name) {
  for (const auto& row : kQualities)
    if (name == QLatin1String(row.name)) return row.value;
  // Names the value directly, whereas the row lookup falls back by index; the two must stay in
  // step.
  return ExportQuality::fhd1080;
}

ClipEffect clipEffectByName(const std::optional<QString>& name) { return styleByName(kEffects, name); }

FrameTransition frameTransitionByName(const std::optional<QString>& name) { return styleByName(kTransitions, name); }

}  // namespace kav

#include "moc_editor_options.cpp"
