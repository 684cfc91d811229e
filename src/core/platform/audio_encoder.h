#pragma once

#include <QString>
#include <QCoro/QCoroTask>
#include <optional>

namespace kav {

// A raw PCM capture: the file and how its samples are laid out.
struct PcmCapture {
  QString path;
  QString sampleFormat;  // ffmpeg's name for it: "s16le", "f32le", …
  int sampleRate = 48000;
  int channels = 1;
};

// The AAC-LC take the capture becomes.
struct AacTarget {
  QString path;
  int bitRate = 128000;
  int sampleRate = 44100;
  int channels = 2;
};

// Encodes a recorder's capture. The media engine implements it: it owns the tools, so nothing in
// the platform layer starts one.
class AudioEncoder {
 public:
  virtual ~AudioEncoder() = default;
  // The failure's text, or nothing when the take was written.
  virtual QCoro::Task<std::optional<QString>> encodeAac(PcmCapture capture, AacTarget target) = 0;
  // Ends an encoding in flight; its call then gives a failure.
  virtual void cancel() = 0;
};

}  // namespace kav
