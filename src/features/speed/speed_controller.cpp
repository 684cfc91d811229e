#include "speed_controller.h"

namespace kav {

SpeedController::SpeedController(VideoToolServices services, QObject* parent)
    : VideoToolControllerOf<SpeedState>(services, parent) {}

VideoToolRunRequest SpeedController::runRequest() const {
  // A threshold no ordinary sound reaches and an hour-long minimum: nothing is cut, so only
  // the speed and the sound change.
  return {.noiseDb = -80.0,
          .options = {.minSilenceMs = 3'600'000, .paddingMs = 0},
          .preset = QStringLiteral("Speed %1 \u00b7 ").arg(m_state.speedText()) + exportQualityLabel(m_state.quality),
          .needsSound = false};
}

}  // namespace kav

#include "moc_speed_controller.cpp"
