#pragma once

#include <QString>

namespace kav {

// The folders the application reads and writes. Tests point them at temporary folders.
class AppDirectories {
 public:
  virtual ~AppDirectories() = default;
  virtual QString documents() const = 0;
  virtual QString downloads() const = 0;
  virtual QString temporary() const = 0;
  // Per-user application support (data) folder.
  virtual QString applicationSupport() const = 0;
  // The user's videos folder (desktop meaning of the photo library).
  virtual QString videos() const = 0;
};

class StandardAppDirectories final : public AppDirectories {
 public:
  QString documents() const override;
  QString downloads() const override;
  QString temporary() const override;
  QString applicationSupport() const override;
  QString videos() const override;
};

}  // namespace kav
