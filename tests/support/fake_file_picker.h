#pragma once

#include "core/platform/file_picker.h"

namespace kav::test {

// Answers every pick with the paths it was given (empty: the user cancelled) and remembers
// what it was asked for.
class FakeFilePicker final : public FilePicker {
 public:
  void willPick(QStringList paths) { m_next = std::move(paths); }
  int pickCount() const { return m_picks; }
  const QStringList& lastExtensions() const { return m_lastExtensions; }
  bool lastAllowedMultiple() const { return m_lastAllowMultiple; }

  QCoro::Task<QStringList> pickFiles(QStringList extensions, bool allowMultiple) override {
    ++m_picks;
    m_lastExtensions = std::move(extensions);
    m_lastAllowMultiple = allowMultiple;
    co_return m_next;
  }

 private:
  QStringList m_next;
  QStringList m_lastExtensions;
  bool m_lastAllowMultiple = false;
  int m_picks = 0;
};

}  // namespace kav::test
