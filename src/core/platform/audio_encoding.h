#pragma once

#include "core/platform/audio_recorder.h"

#include <QAudioFormat>
#include <QStringList>

namespace kav {

// ffmpeg's name for raw PCM of this sample format ("s16le", …); empty when it has none.
QString rawPcmFormatName(QAudioFormat::SampleFormat format);

}  // namespace kav
