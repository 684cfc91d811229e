#pragma once

#include "core/platform/file_picker.h"

#include <QCoro/QCoroTask>
#include <QStringList>

namespace kav::shots {

// The file dialog's user in a shot: answers every pick with the files prepared for it.
class ScriptedPicker final : public FilePicker {
 public:
  QStringList next;
  QCoro::Task<QStringList> pickFiles(QStringList, bool) override { co_return next; }
};

// One per shot process (each shot runs in its own).
inline ScriptedPicker& scriptedPicker() {
  static ScriptedPicker picker;
  return picker;
}

}  // namespace kav::shots
