#pragma once

#include "core/platform/audio_encoder.h"

#include <QStringList>
#include <memory>

namespace kav {

class ProcessGroup;

// The recorder's encoder on the ffmpeg that the shared tool locator finds.
class FfmpegAudioEncoder final : public AudioEncoder {
 public:
  FfmpegAudioEncoder();
  ~FfmpegAudioEncoder() override;

  QCoro::Task<std::optional<QString>> encodeAac(PcmCapture capture, AacTarget target) override;
  void cancel() override;

  static QStringList aacArguments(const PcmCapture& capture, const AacTarget& target);

 private:
  std::unique_ptr<ProcessGroup> m_runs;
};

}  // namespace kav
