/*
 * Maps Qt's sample formats to ffmpeg's raw names, little-endian for multi-byte samples; the
 * recorder refuses a format with an empty name.
 */
#include "core/platform/audio_encoding.h"

namespace kav {

QString rawPcmFormatName(QAudioFormat::SampleFormat format) {
  switch (format) {
    case QAudioFormat::UInt8: return QStringLiteral("u8");
    case QAudioFormat::Int16: return QStringLiteral("s16le");
    case QAudioFormat::Int32: return QStringLiteral("s32le");
    case QAudioFormat::Float: return QStringLiteral("f32le");
    default: return {};
  }
}

}  // namespace kav
