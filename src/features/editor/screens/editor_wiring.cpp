#include "editor_wiring.h"

#include "core/platform/desktop_pickers.h"
#include "core/process_singleton.h"
#include "features/editor/controller/editor_controller.h"
#include "video_engine/media_probe.h"

namespace kav {

namespace {

// Services of a process-wide controller live as long as the process.
DesktopFilePicker& filePicker() {
  static DesktopFilePicker picker(nullptr);
  return picker;
}

// Asks the picker installed process-wide at the moment of each pick, so a scripted picker put in
// place after start-up (end-to-end tests, the screenshot tool) serves the editor too.
class InstalledFilePicker final : public FilePicker {
 public:
  QCoro::Task<QStringList> pickFiles(QStringList extensions, bool allowMultiple) override {
    return ProcessSingleton<FilePicker>::instance()->pickFiles(std::move(extensions), allowMultiple);
  }
};

}  // namespace

void installEditorController(const AppDirectories& directories) {
  const AppDirectories* folders = &directories;
  ProcessSingleton<FilePicker>::setInstance(&filePicker());
  ProcessSingleton<EditorController>::setInstance(nullptr);
  ProcessSingleton<EditorController>::setFactory([folders] {
    static InstalledFilePicker picker;
    static SystemClock clock;
    return new EditorController(appPreferences(), picker, *ProcessSingleton<MediaProbe>::instance(), *folders, clock);
  });
}

}  // namespace kav
