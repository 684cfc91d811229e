#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace kav {

// Lets the user choose one folder.
class FolderPicker {
 public:
  virtual ~FolderPicker() = default;
  // The chosen folder's path, or an empty text when the user cancelled.
  virtual QCoro::Task<QString> pickFolder() = 0;
};

}  // namespace kav
