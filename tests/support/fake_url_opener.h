#pragma once

#include "core/platform/url_opener.h"

#include <QList>

namespace kav::test {

// Records what would have been opened; can be told to fail like a system without a browser.
class FakeUrlOpener final : public UrlOpener {
 public:
  bool openUrl(const QUrl& url) override {
    m_opened.append(url);
    return m_succeeds;
  }
  void setSucceeds(bool succeeds) { m_succeeds = succeeds; }
  const QList<QUrl>& opened() const { return m_opened; }

 private:
  QList<QUrl> m_opened;
  bool m_succeeds = true;
};

}  // namespace kav::test
