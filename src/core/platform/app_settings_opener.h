#pragma once

namespace kav {

// Opens the system settings where the user grants this application its permissions.
class AppSettingsOpener {
 public:
  virtual ~AppSettingsOpener() = default;
  virtual void openAppSettings() = 0;
};

// Opens the desktop's settings program when one can be found, else does nothing.
class DesktopAppSettingsOpener final : public AppSettingsOpener {
 public:
  void openAppSettings() override;
};

}  // namespace kav
