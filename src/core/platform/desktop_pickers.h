#pragma once

#include "core/platform/file_picker.h"
#include "core/platform/dialog_window.h"
#include "core/platform/folder_picker.h"

#include <functional>

class QQmlEngine;

namespace kav {

// In a widgets application, Qt Widgets' file dialog: the desktop's own where the platform theme
// offers one (see requestDesktopFileDialogs), else Qt's, which picks many files at once and, for
// a pick of several, offers "Add this whole folder" (its files of the asked kinds, in name
// order). Without widgets, the Qt Quick file dialog, opened over the application's window in its
// QML engine (without an engine function: the engine that made that window). Either opens in the
// folder PickerFolders gives for the kind of file and remembers where the user went.
class DesktopFilePicker final : public FilePicker {
 public:
  explicit DesktopFilePicker(std::function<QQmlEngine*()> engine);
  QCoro::Task<QStringList> pickFiles(QStringList extensions, bool allowMultiple) override;

 private:
  std::function<QQmlEngine*()> m_engine;
};

// The folder dialog, likewise.
class DesktopFolderPicker final : public FolderPicker {
 public:
  explicit DesktopFolderPicker(std::function<QQmlEngine*()> engine);
  QCoro::Task<QString> pickFolder() override;

 private:
  std::function<QQmlEngine*()> m_engine;
};

}  // namespace kav
