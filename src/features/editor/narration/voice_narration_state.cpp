/*
 * Works out the next state from a patch and turns the stored phase, meter and times into the
 * strings and lists the view reads. Derived values are rebuilt on every read, so they cannot drift
 * from the fields behind them.
 */
#include "voice_narration_state.h"

#include "narration_text.h"

namespace kav {

VoiceNarrationState VoiceNarrationState::copyWith(const Patch& patch) const {
  VoiceNarrationState next = *this;
  if (patch.phase) next.phase = *patch.phase;
  if (patch.elapsedMilliseconds) next.elapsedMilliseconds = *patch.elapsedMilliseconds;
  if (patch.recordedMilliseconds) next.recordedMilliseconds = *patch.recordedMilliseconds;
  // The outer optional says whether to change the path, the inner one what it becomes: set outside
  // but empty inside clears the path and makes hasTake() false.
  if (patch.filePath) next.filePath = *patch.filePath;
  if (patch.starting) next.starting = *patch.starting;
  if (patch.playing) next.playing = *patch.playing;
  if (patch.used) next.used = *patch.used;
  if (patch.meter) next.meter = *patch.meter;
  return next;
}

QString phaseName(NarrationPhase phase) {
  switch (phase) {
    case NarrationPhase::idle: return QStringLiteral("idle");
    case NarrationPhase::permissionDenied: return QStringLiteral("permissionDenied");
    case NarrationPhase::recording: return QStringLiteral("recording");
    case NarrationPhase::paused: return QStringLiteral("paused");
    case NarrationPhase::recorded: return QStringLiteral("recorded");
  }
  // Reached only when phase holds a value outside the enum; the view then gets an empty string.
  return {};
}

QString VoiceNarrationState::phaseName() const { return kav::phaseName(phase); }

QVariantList VoiceNarrationState::levelHistoryForView() const {
  QVariantList values;
  for (double value : meter.history) values.append(value);
  return values;
}

QVariantList VoiceNarrationState::barHeights() const {
  QVariantList heights;
  for (double value : meter.history) heights.append(meterBarHeight(value));
  return heights;
}

QString VoiceNarrationState::elapsedText() const { return formatRecordingTime(elapsedMilliseconds); }

QString VoiceNarrationState::durationText() const {
  return QStringLiteral("Duration ") + formatRecordingTime(recordedMilliseconds);
}

}  // namespace kav

#include "moc_voice_narration_state.cpp"
