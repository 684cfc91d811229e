#include "silence_controller.h"

#include <algorithm>

namespace kav {

SilenceController::SilenceController(VideoToolServices services, QObject* parent)
    : VideoToolControllerOf<SilenceState>(services, parent) {}

void SilenceController::setSensitivity(double value) {
  // NaN counts as the lowest level rather than reaching the engine.
  const double clamped = value >= 0.0 ? std::min(value, 1.0) : 0.0;
  publish(m_state.copyWith({.sensitivity = clamped}));
}

VideoToolRunRequest SilenceController::runRequest() const {
  // The engine's own minimum silence and padding apply.
  return {.noiseDb = m_state.noiseDb(),
          .options = {},
          .preset = QStringLiteral("Silence cut \u00b7 ") + exportQualityLabel(m_state.quality),
          .needsSound = true};
}

}  // namespace kav

#include "moc_silence_controller.cpp"
