/*
 * Pins the exact ffmpeg command line that turns a raw capture into an AAC file, and the raw sample
 * format names such a command uses.
 */
#include "core/platform/audio_encoding.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

TEST(AacEncodeArguments, EncodesTheCaptureAsAacLcAt44kStereo) {
  QAudioFormat pcm;
  pcm.setSampleRate(48000);
  pcm.setChannelCount(1);
  pcm.setSampleFormat(QAudioFormat::Int16);
  // Headerless PCM carries no rate or channel count, so the options before -i describe the input;
  // the second -ar and -ac shape the output.
  const QStringList expected = {
      "-hide_banner", "-nostdin", "-y", "-f", "s16le", "-ar", "48000", "-ac", "1",
      "-i", "/tmp/a b/take.m4a.pcm",
      "-c:a", "aac", "-profile:a", "aac_low", "-b:a", "128000", "-ar", "44100", "-ac", "2",
      "-f", "mp4", "/tmp/a b/take.m4a",
  };
  EXPECT_EQ(aacEncodeArguments(pcm, "/tmp/a b/take.m4a.pcm", AudioRecordingConfig{}, "/tmp/a b/take.m4a"), expected);
}

TEST(RawPcmFormatName, NamesEverySampleFormatTheInputCanDeliver) {
  EXPECT_EQ(rawPcmFormatName(QAudioFormat::UInt8), "u8");
  EXPECT_EQ(rawPcmFormatName(QAudioFormat::Int16), "s16le");
  EXPECT_EQ(rawPcmFormatName(QAudioFormat::Int32), "s32le");
  EXPECT_EQ(rawPcmFormatName(QAudioFormat::Float), "f32le");
  EXPECT_EQ(rawPcmFormatName(QAudioFormat::Unknown), "");
}

}  // namespace
}  // namespace kav
