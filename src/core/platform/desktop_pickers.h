#pragma once

#include "core/platform/file_picker.h"
#include "core/platform/folder_picker.h"

#include <functional>

class QQmlEngine;

namespace kav {

// The Qt Quick file dialog (native where the platform has one), opened over the application's
// window in its QML engine (without an engine function: the engine that made that window).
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
