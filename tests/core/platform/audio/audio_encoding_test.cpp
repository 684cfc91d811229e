/*
 * Pins the raw PCM name for each listed QAudioFormat sample format, little-endian where samples
 * exceed one byte, and the empty name for Unknown.
 */
#include "core/platform/audio_encoding.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

TEST(RawPcmFormatName, NamesEverySampleFormatTheInputCanDeliver) {
  EXPECT_EQ(rawPcmFormatName(QAudioFormat::UInt8), "u8");
  EXPECT_EQ(rawPcmFormatName(QAudioFormat::Int16), "s16le");
  EXPECT_EQ(rawPcmFormatName(QAudioFormat::Int32), "s32le");
  EXPECT_EQ(rawPcmFormatName(QAudioFormat::Float), "f32le");
  EXPECT_EQ(rawPcmFormatName(QAudioFormat::Unknown), "");
}

}  // namespace
}  // namespace kav
