#pragma once

#include <QUrl>

namespace kav {

// Hands an address to the system (the default browser for web addresses).
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the system could not open it.
  virtual bool openUrl(const QUrl& url) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
 public:
  bool openUrl(const QUrl& url) override;
};

}  // namespace kav
