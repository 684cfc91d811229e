/*
 * Holds the sheet's seconds, volume and field text. Buttons, choices and typing end in
 * setSeconds() or setVolume(), which normalise the value, signal the sheet and report it to the
 * outside; open() loads values without reporting them.
 */
#include "clip_duration_sheet_model.h"

#include "core/design/seconds_input_rules.h"

#include "editor_view_text.h"
#include "shared/media/editor_format.h"

namespace kav {

void ClipDurationSheetModel::open(int seconds, double volume) {
  m_seconds = normalizeDurationSeconds(seconds);
  m_volume = normalizeClipVolume(volume);
  setFieldText(QString::number(m_seconds));
  emit changed();
}

QVariantList ClipDurationSheetModel::choices() const {
  QVariantList list;
  for (const auto& choice : editor_view_text::clipDurationChoices(m_seconds)) list.append(choice.toVariant());
  return list;
}

QString ClipDurationSheetModel::volumeLine() const { return editor_view_text::volumeLine(m_volume); }
QString ClipDurationSheetModel::volumePercent() const { return editor_view_text::volumePercent(m_volume); }

// Reports even when the value did not change. The field is rewritten only if its text differs.
void ClipDurationSheetModel::setSeconds(int value, bool updateField) {
  const int normalized = normalizeDurationSeconds(value);
  m_seconds = normalized;
  emit changed();
  if (updateField && m_fieldText != QString::number(normalized)) setFieldText(QString::number(normalized));
  emit secondsApplied(normalized);
}

// At 1 second a step down falls to 0 or less and is normalised back to 1.
void ClipDurationSheetModel::shorter() { setSeconds(m_seconds - editor_view_text::durationStep(m_seconds)); }
void ClipDurationSheetModel::longer() { setSeconds(m_seconds + editor_view_text::durationStep(m_seconds)); }

void ClipDurationSheetModel::editField(const QString& text) {
  setFieldText(text);
  const std::optional<qint64> value = seconds_input::parseDuration(text);
  if (!value) return;
  // The field is left alone, so the text is not replaced while the user is typing.
  setSeconds(normalizeDurationSeconds(*value), false);
}

void ClipDurationSheetModel::finishEditing() { setSeconds(m_seconds, true); }

void ClipDurationSheetModel::setVolume(double value) {
  m_volume = normalizeClipVolume(value);
  emit changed();
  emit volumeApplied(m_volume);
}

// The earlier level is not kept: 0.4 goes to 0, and the next toggle gives 1.0.
void ClipDurationSheetModel::toggleMute() { setVolume(m_volume > 0 ? 0.0 : 1.0); }

void ClipDurationSheetModel::setFieldText(const QString& text) {
  if (m_fieldText == text) return;
  m_fieldText = text;
  emit fieldTextChanged();
}

}  // namespace kav

#include "moc_clip_duration_sheet_model.cpp"
