/*
 * Checks how blocks of PCM bytes become a peak level in dBFS. Typed samples are turned into bytes
 * and fed to a meter, which keeps the loudest magnitude until a reading takes it and starts over.
 * The conversion from amplitude to decibels is also tested by itself.
 */
#include "core/platform/audio_level.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace kav {
namespace {

QAudioFormat formatOf(QAudioFormat::SampleFormat sampleFormat, int channels = 1) {
  QAudioFormat format;
  format.setSampleRate(48000);
  format.setChannelCount(channels);
  format.setSampleFormat(sampleFormat);
  return format;
}

// Takes the samples' memory as it stands, in the host's byte order. QByteArray copies it, so a
// temporary vector may be passed in.
template <typename T>
QByteArray bytesOf(const std::vector<T>& samples) {
  return QByteArray(reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * sizeof(T)));
}

TEST(AudioPeakMeter, ReportsThePeakOfInt16Blocks) {
  struct Case {
    std::vector<qint16> samples;
    double dbfs;
  };
  // 16384 / 32768 is 0.5, and 20 * log10(0.5) is -6.02. 327 / 32768 gives about -40.02, within the
  // tolerance.
  const std::vector<Case> cases = {
      {{0, 0, 0}, kSilenceDbfs},
      {{100, -16384, 2000}, -6.02},  // a negative peak counts by its magnitude
      {{32767}, 0.0},
      {{-32768, 5}, 0.0},
      {{327}, -40.0},
  };
  for (const Case& c : cases) {
    AudioPeakMeter meter(formatOf(QAudioFormat::Int16));
    meter.feed(bytesOf(c.samples));
    EXPECT_TRUE(meter.hasSamples());
    EXPECT_NEAR(meter.takeDbfs(), c.dbfs, 0.05) << "first sample " << c.samples.front();
  }
}

TEST(AudioPeakMeter, StartsOverAfterEachReading) {
  AudioPeakMeter meter(formatOf(QAudioFormat::Float, 2));
  meter.feed(bytesOf(std::vector<float>{0.5f, -0.25f}));
  // The quieter second block must not lower the 0.5 peak held from the first.
  meter.feed(bytesOf(std::vector<float>{0.1f, 0.0f}));
  EXPECT_NEAR(meter.takeDbfs(), -6.02, 0.05);
  EXPECT_FALSE(meter.hasSamples());
  meter.feed(bytesOf(std::vector<float>{0.1f, 0.0f}));
  EXPECT_NEAR(meter.takeDbfs(), -20.0, 0.05);
  EXPECT_EQ(meter.takeDbfs(), kSilenceDbfs);
}

TEST(AudioPeakMeter, IgnoresATrailingPartialSample) {
  AudioPeakMeter meter(formatOf(QAudioFormat::Int16));
  QByteArray bytes = bytesOf(std::vector<qint16>{1000});
  bytes.append('\x7f');  // half of a loud sample that has not arrived yet
  meter.feed(bytes);
  EXPECT_NEAR(meter.takeDbfs(), amplitudeToDbfs(1000.0 / 32768.0), 0.01);
}

TEST(AmplitudeToDbfs, MapsNormalisedAmplitudes) {
  EXPECT_EQ(amplitudeToDbfs(0.0), kSilenceDbfs);
  EXPECT_EQ(amplitudeToDbfs(-1.0), kSilenceDbfs);
  // The plain formula would give -240 dB here, but the result is the silence floor exactly.
  EXPECT_EQ(amplitudeToDbfs(1e-12), kSilenceDbfs);
  EXPECT_DOUBLE_EQ(amplitudeToDbfs(1.0), 0.0);
  EXPECT_DOUBLE_EQ(amplitudeToDbfs(2.0), 0.0);
  EXPECT_NEAR(amplitudeToDbfs(0.01), -40.0, 1e-9);
}

}  // namespace
}  // namespace kav
