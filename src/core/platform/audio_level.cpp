/*
 * Keeps the largest absolute sample of the PCM fed in and turns it into decibels relative to full
 * scale; reading the level resets the meter.
 */
#include "core/platform/audio_level.h"

#include <algorithm>
#include <cmath>

namespace kav {

void AudioPeakMeter::feed(QByteArrayView pcm) {
  const int sampleBytes = m_format.bytesPerSample();
  if (sampleBytes <= 0) return;
  const char* data = pcm.data();
  // Samples of all channels count alike, and a trailing partial sample is ignored.
  const qsizetype count = pcm.size() / sampleBytes;
  for (qsizetype i = 0; i < count; ++i) {
    const float value = std::fabs(m_format.normalizedSampleValue(data + i * sampleBytes));
    m_peak = std::max(m_peak, value);
  }
  m_samples += count;
}

double AudioPeakMeter::takeDbfs() {
  const double dbfs = amplitudeToDbfs(m_peak);
  m_peak = 0.0f;
  m_samples = 0;
  return dbfs;
}

double amplitudeToDbfs(double amplitude) {
  // Written as a negation so that NaN also counts as silence. An amplitude of 0.5 gives about
  // -6.02.
  if (!(amplitude > 0.0)) return kSilenceDbfs;
  return std::max(kSilenceDbfs, 20.0 * std::log10(std::min(amplitude, 1.0)));
}

}  // namespace kav
