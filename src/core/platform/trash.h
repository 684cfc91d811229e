#pragma once

#include <QString>
#include <optional>

namespace kav {

// The desktop's wastebasket, where a deleted file can come back from.
class Trash {
 public:
  virtual ~Trash() = default;
  // Where the file went inside the Trash, or nothing when it could not go there (no Trash on
  // this system or its volume): then the file is where it was.
  virtual std::optional<QString> moveToTrash(const QString& path) = 0;
  // Puts a trashed file back where it was; false when it is gone from the Trash or its place is
  // taken.
  virtual bool restore(const QString& inTrash, const QString& originalPath) = 0;
};

// The freedesktop Trash (the files and info folders) on Linux, the Recycle Bin on Windows, the
// Finder's Trash on macOS, through Qt.
class DesktopTrash final : public Trash {
 public:
  std::optional<QString> moveToTrash(const QString& path) override;
  bool restore(const QString& inTrash, const QString& originalPath) override;
};

}  // namespace kav
