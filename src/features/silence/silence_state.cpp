/*
 * Builds changed copies of the tool's settings, the shared fields patched by apply() and the
 * silence ones here, and derives a size estimate and a sensitivity wording.
 */
#include "silence_state.h"

#include "shared/media/editor_format.h"

namespace kav {

SilenceState SilenceState::copyWith(const Patch& patch) const {
  SilenceState next = *this;
  next.apply(patch);
  // A new sensitivity drops a threshold set by hand, so noiseDb() follows the level again. The
  // threshold is patched afterwards, so one given in the same patch wins.
  if (patch.sensitivity) {
    next.sensitivity = *patch.sensitivity;
    next.thresholdDb.reset();
  }
  if (patch.thresholdDb) next.thresholdDb = *patch.thresholdDb;
  if (patch.minSilenceMs) next.minSilenceMs = *patch.minSilenceMs;
  if (patch.marginBeforeMs) next.marginBeforeMs = *patch.marginBeforeMs;
  if (patch.marginAfterMs) next.marginAfterMs = *patch.marginAfterMs;
  return next;
}

qint64 SilenceState::estimatedBytes() const {
  const QSize size = outputResolution();
  // An unknown length is estimated as 10 seconds.
  const int seconds = sourceDurationSeconds > 0 ? sourceDurationSeconds : 10;
  return estimateExportBytes(seconds, true, true, size.width(), size.height());
}

QString sensitivityWording(double sensitivity) {
  if (sensitivity < 0.34) return QStringLiteral("Gentle \u2014 only clear silence is cut");
  if (sensitivity <= 0.66) return QStringLiteral("Balanced");
  return QStringLiteral("Aggressive \u2014 trims quiet pauses too");
}

}  // namespace kav

#include "moc_silence_state.cpp"
