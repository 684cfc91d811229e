#pragma once

#include <QCoro/QCoroTask>
#include <QStringList>

namespace kav {

// Lets the user choose existing files.
class FilePicker {
 public:
  virtual ~FilePicker() = default;
  // The chosen files' paths in the order the picker gives them; empty when the user cancelled.
  // `extensions` are without the dot ("jpg"); an empty list offers every file. Arguments are
  // taken by value because the coroutine outlives the caller's temporaries.
  virtual QCoro::Task<QStringList> pickFiles(QStringList extensions, bool allowMultiple) = 0;
};

}  // namespace kav
