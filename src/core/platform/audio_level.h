#pragma once

#include <QAudioFormat>
#include <QByteArrayView>

namespace kav {

// The level reported when nothing but digital silence was heard.
inline constexpr double kSilenceDbfs = -160.0;

// Peak level in dBFS of the PCM blocks fed since the last `take`.
class AudioPeakMeter {
 public:
  explicit AudioPeakMeter(QAudioFormat format = {}) : m_format(format) {}

  void setFormat(const QAudioFormat& format) { m_format = format; }
  void feed(QByteArrayView pcm);
  bool hasSamples() const { return m_samples > 0; }
  // The peak since the previous call, then starts over.
  double takeDbfs();

 private:
  QAudioFormat m_format;
  float m_peak = 0.0f;
  qint64 m_samples = 0;
};

// 20·log10 of a normalised amplitude, floored at kSilenceDbfs.
double amplitudeToDbfs(double amplitude);

}  // namespace kav
