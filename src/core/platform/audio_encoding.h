#pragma once

#include "core/platform/audio_recorder.h"

#include <QAudioFormat>
#include <QStringList>

namespace kav {

// ffmpeg's name for raw PCM of this sample format ("s16le", …); empty when it has none.
QString rawPcmFormatName(QAudioFormat::SampleFormat format);

// The ffmpeg arguments that encode a raw PCM capture into the take's AAC-LC .m4a file.
QStringList aacEncodeArguments(const QAudioFormat& pcm, const QString& pcmPath,
                               const AudioRecordingConfig& config, const QString& outputPath);

// The ffmpeg program: beside the executable first, then on the search path; empty when missing.
QString locateFfmpeg();

}  // namespace kav
