#include "convert_wiring.h"

#include "convert_controller.h"
#include "core/platform/desktop_pickers.h"

namespace kav {

void installConvertController(const AppDirectories& directories) {
  const AppDirectories* folders = &directories;
  ProcessSingleton<ConvertController>::setInstance(nullptr);
  ProcessSingleton<ConvertController>::setFactory([folders] {
    // Services of a process-wide controller live as long as the process.
    static DesktopFilePicker filePicker(nullptr);
    static DesktopFolderPicker folderPicker(nullptr);
    static SystemClock clock;
    return new ConvertController(filePicker, folderPicker, *folders, clock);
  });
}

}  // namespace kav
