#pragma once

#include "video_engine/media_probe.h"

#include <QCoro/QCoroTimer>
#include <QFileInfo>
#include <QHash>
#include <chrono>

namespace kav::test {

// Answers with the length given for a file name (nothing for unknown files). While held, every
// answer waits until release(), so tests can change the project while a probe is running.
class FakeMediaProbe final : public MediaProbe {
 public:
  void setLength(const QString& fileName, std::optional<int> seconds) { m_lengths.insert(fileName, seconds); }
  void hold() { m_held = true; }
  void release() { m_held = false; }
  const QStringList& askedPaths() const { return m_asked; }

  QCoro::Task<std::optional<int>> durationSeconds(QString path) override {
    m_asked.append(path);
    while (m_held) co_await QCoro::sleepFor(std::chrono::milliseconds(2));
    // Stored copies carry a time prefix: match on the original name at the end.
    for (auto it = m_lengths.cbegin(); it != m_lengths.cend(); ++it)
      if (QFileInfo(path).fileName().endsWith(it.key())) co_return it.value();
    co_return std::nullopt;
  }
  // A picked file is read as a 1080×1920 video unless its name was marked unreadable.
  void setUnreadable(const QString& fileName) { m_unreadable.append(fileName); }
  QCoro::Task<std::optional<VideoMetadata>> videoMetadata(QString path) override {
    if (m_unreadable.contains(QFileInfo(path).fileName())) co_return std::nullopt;
    co_return VideoMetadata{.width = 1080, .height = 1920, .durationSeconds = 3};
  }
  QCoro::Task<bool> writeFirstFrame(QString, QSize, QString) override { co_return false; }

 private:
  QHash<QString, std::optional<int>> m_lengths;
  QStringList m_asked;
  QStringList m_unreadable;
  bool m_held = false;
};

}  // namespace kav::test
