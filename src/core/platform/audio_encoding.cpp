/*
 * Builds the ffmpeg command line that turns headerless PCM into AAC, and finds the program to run
 * it. The two are independent: the caller joins them, and must first check for an empty format
 * name or program path.
 */
#include "core/platform/audio_encoding.h"

#include "core/platform/paths.h"

#include <QFileInfo>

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

QStringList aacEncodeArguments(const QAudioFormat& pcm, const QString& pcmPath,
                               const AudioRecordingConfig& config, const QString& outputPath) {
  // ffmpeg applies options to the next file named, so order matters: -f, -ar and -ac before -i
  // describe the raw input, which has no header to say so, and the later set shapes the output. A
  // 48000 Hz mono capture with the default config comes out as 44100 Hz stereo.
  return {
      QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-y"),
      QStringLiteral("-f"), rawPcmFormatName(pcm.sampleFormat()),
      QStringLiteral("-ar"), QString::number(pcm.sampleRate()),
      QStringLiteral("-ac"), QString::number(pcm.channelCount()),
      QStringLiteral("-i"), pcmPath,
      QStringLiteral("-c:a"), QStringLiteral("aac"),
      QStringLiteral("-profile:a"), QStringLiteral("aac_low"),
      QStringLiteral("-b:a"), QString::number(config.bitRate),
      QStringLiteral("-ar"), QString::number(config.sampleRate),
      QStringLiteral("-ac"), QString::number(config.channels),
      QStringLiteral("-f"), QStringLiteral("mp4"),
      outputPath,
  };
}

QString locateFfmpeg() {
  const QString name = paths::executableName(QStringLiteral("ffmpeg"));
  QStringList folders{paths::installationDirectory()};
  folders += paths::searchPath();
  for (const QString& folder : folders) {
    if (folder.isEmpty()) continue;
    const QFileInfo candidate(paths::join(folder, name));
    // A folder or a non-executable file of that name is passed over and the search goes on.
    if (candidate.isFile() && candidate.isExecutable()) return candidate.absoluteFilePath();
  }
  return {};
}

}  // namespace kav
