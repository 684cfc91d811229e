/*
 * Drops the current controller and registers a factory that builds a new one, with desktop
 * services, from the caller's directories.
 */
#include "watermark_wiring.h"

#include "watermark_controller.h"

namespace kav {

void installWatermarkController(const AppDirectories& directories) {
  const AppDirectories* folders = &directories;
  ProcessSingleton<WatermarkController>::setInstance(nullptr);
  ProcessSingleton<WatermarkController>::setFactory([folders] { return new WatermarkController(desktopVideoToolServices(*folders)); });
}

}  // namespace kav
