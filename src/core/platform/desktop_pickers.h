#pragma once

#include "core/platform/file_picker.h"
#include "core/platform/dialog_window.h"
#include "core/platform/folder_picker.h"

#include <functional>

class QQmlEngine;

namespace kav {

// The Qt Quick file dialog, opened over the application's window in its QML engine (without an
// engine function: the engine that made that window). Qt shows the desktop's own dialog where
// the platform theme offers one (see requestDesktopFileDialogs), else its built-in one. It
// opens in the folder PickerFolders gives for the kind of file and remembers where the user
// went.
class DesktopFilePicker final : public FilePicker {
 public:
  explicit DesktopFilePicker(std::function<QQmlEngine*()> engine);
  QCoro::Task<QStringList> pickFiles(QStringList extensions, bool allowMultiple) override;

 private:
  std::function<QQmlEngine*()> m_engine;
};

// The Qt Quick folder dialog, likewise.
class DesktopFolderPicker final : public FolderPicker {
 public:
  explicit DesktopFolderPicker(std::function<QQmlEngine*()> engine);
  QCoro::Task<QString> pickFolder() override;

 private:
  std::function<QQmlEngine*()> m_engine;
};

}  // namespace kav
