#pragma once

#include "core/platform/folder_picker.h"

namespace kav::test {

// Answers every pick with the folder it was given (empty: the user cancelled) and counts picks.
class FakeFolderPicker final : public FolderPicker {
 public:
  void willPick(QString folder) { m_next = std::move(folder); }
  int pickCount() const { return m_picks; }

  QCoro::Task<QString> pickFolder() override {
    ++m_picks;
    co_return m_next;
  }

 private:
  QString m_next;
  int m_picks = 0;
};

}  // namespace kav::test
