/*
 * Registers how the process-wide silence controller is built; the factory keeps only the address
 * of the directories, which must therefore outlive it.
 */
#include "silence_wiring.h"

#include "silence_controller.h"

namespace kav {

void installSilenceController(const AppDirectories& directories) {
  const AppDirectories* folders = &directories;
  ProcessSingleton<SilenceController>::setInstance(nullptr);
  ProcessSingleton<SilenceController>::setFactory([folders] { return new SilenceController(desktopVideoToolServices(*folders)); });
}

}  // namespace kav
