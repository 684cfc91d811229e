#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace kav::test {

// Writes 48 kHz mono s16le PCM into the sound server's pipe microphone at the pace of real time,
// looping the clip. The pipe source passes on whatever arrives at once, so an unpaced writer
// would hand a recorder seconds of audio in an instant. Blocks that do not fit are dropped.
class PacedMicFeeder {
 public:
  PacedMicFeeder(const QString& fifoPath, QByteArray pcm) : m_pcm(std::move(pcm)) {
    m_fd = ::open(fifoPath.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
    // The pipe holds about 170 ms: while the sound server is not reading (no recording yet), a
    // full default pipe keeps 0.68 s of stale sound that the next take starts with, while a
    // little room still rides out the reader's scheduling delays.
    if (m_fd >= 0) ::fcntl(m_fd, F_SETPIPE_SZ, 16384);
    if (m_fd >= 0 && !m_pcm.isEmpty()) m_thread = std::thread([this] { run(); });
  }
  ~PacedMicFeeder() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_fd >= 0) ::close(m_fd);
  }
  bool isFeeding() const { return m_thread.joinable(); }

 private:
  void run() {
    using namespace std::chrono;
    constexpr qsizetype kBlockBytes = 48000 * 2 / 50;  // 20 ms
    auto deadline = steady_clock::now();
    qsizetype offset = 0;
    while (!m_stop) {
      QByteArray block;
      while (block.size() < kBlockBytes) {
        const qsizetype take = std::min(kBlockBytes - block.size(), m_pcm.size() - offset);
        block.append(m_pcm.constData() + offset, take);
        offset = (offset + take) % m_pcm.size();
      }
      [[maybe_unused]] const auto written = ::write(m_fd, block.constData(), size_t(block.size()));
      deadline += milliseconds(20);
      std::this_thread::sleep_until(deadline);
    }
  }

  QByteArray m_pcm;
  int m_fd = -1;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

}  // namespace kav::test
