#include "editor_wiring.h"

#include "core/platform/desktop_pickers.h"
#include "core/process_singleton.h"
#include "features/editor/controller/editor_controller.h"
#include "features/export/engine/desktop_media_probe.h"

namespace kav {

namespace {

// Services of a process-wide controller live as long as the process.
DesktopFilePicker& filePicker() {
  static DesktopFilePicker picker(nullptr);
  return picker;
}

}  // namespace

void installEditorController(const AppDirectories& directories) {
  const AppDirectories* folders = &directories;
  ProcessSingleton<FilePicker>::setInstance(&filePicker());
  ProcessSingleton<EditorController>::setInstance(nullptr);
  ProcessSingleton<EditorController>::setFactory([folders] {
    static DesktopMediaProbe probe;
    static SystemClock clock;
    return new EditorController(appPreferences(), filePicker(), probe, *folders, clock);
  });
}

}  // namespace kav
