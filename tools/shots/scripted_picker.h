#pragma once

#include "core/platform/file_picker.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"

#include <QCoro/QCoroTask>
#include <QStringList>

namespace kav::shots {

// The file dialog's user in a shot: hands out the files prepared for the next pick, once.
class ScriptedPicker final : public FilePicker {
 public:
  void willPick(QStringList paths) { m_next = std::move(paths); }
  QCoro::Task<QStringList> pickFiles(QStringList, bool) override {
    QStringList paths;
    std::swap(paths, m_next);
    co_return paths;
  }

 private:
  QStringList m_next;
};

// One per shot process (each shot runs in its own).
inline ScriptedPicker& scriptedPicker() {
  static ScriptedPicker picker;
  return picker;
}

// The process-wide controller of a shot, past onboarding and picking through the scripted dialog.
template <typename Controller>
Controller& controllerPickingFromScript() {
  QCoro::waitFor(appPreferences().setHasSeenOnboarding());
  ProcessSingleton<FilePicker>::setInstance(&scriptedPicker());
  return *ProcessSingleton<Controller>::instance();
}

}  // namespace kav::shots
