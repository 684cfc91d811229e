/*
 * Registers how the process-wide speed controller is built; the directories are captured by
 * address and must outlive the factory.
 */
#include "speed_wiring.h"

#include "speed_controller.h"

namespace kav {

void installSpeedController(const AppDirectories& directories) {
  const AppDirectories* folders = &directories;
  ProcessSingleton<SpeedController>::setInstance(nullptr);
  ProcessSingleton<SpeedController>::setFactory([folders] { return new SpeedController(desktopVideoToolServices(*folders)); });
}

}  // namespace kav
