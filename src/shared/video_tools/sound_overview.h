#pragma once

#include "video_engine/silence_cuts.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace kav {

// The loudness of a video's sound, read once: the peak of each short window of samples over all
// channels. Every threshold and shortest silence is worked out from it without reading again.
struct SoundOverview {
  static constexpr int sampleRate = 48000;
  static constexpr int windowSamples = 240;  // 5 ms
  static constexpr double windowSeconds = double(windowSamples) / sampleRate;

  QList<float> peaks;  // 0..1 per window

  double durationSeconds() const { return peaks.size() * windowSeconds; }
  // The stretches quieter than `noiseDb` for at least `minSilenceMs`, as silencedetect finds them
  // (to within a window); one reaching the end runs to the end.
  QList<SilentStretch> silences(double noiseDb, int minSilenceMs) const;
  // `count` bars for drawing, each the loudest window it covers, 0..1.
  QList<float> bars(int count) const;

  friend bool operator==(const SoundOverview&, const SoundOverview&) = default;
};

// Feeds 32-bit float samples of `channels` interleaved channels into window peaks.
class SoundOverviewBuilder {
 public:
  explicit SoundOverviewBuilder(int channels) : m_channels(channels) {}
  void add(const float* samples, qsizetype count);
  SoundOverview finish();

 private:
  int m_channels;
  qsizetype m_inWindow = 0;
  float m_peak = 0.0f;
  SoundOverview m_overview;
};

// Reads the sound of `video` with ffmpeg on a worker thread. `progress` hears seconds read, on
// the worker thread. Without sound, or when cancelled or unreadable: nothing.
QCoro::Task<std::optional<SoundOverview>> readSoundOverview(QString video, std::shared_ptr<std::atomic_bool> cancelled,
                                                            std::function<void(double)> progress = {});

}  // namespace kav
