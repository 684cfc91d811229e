#pragma once

#include "core/platform/audio_encoder.h"
#include "core/platform/audio_level.h"
#include "core/platform/audio_recorder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <memory>

class QAudioSource;
class QIODevice;

namespace kav {

// Captures PCM from an audio input (Qt Multimedia) into a raw file beside the take and, on
// stop, encodes it with ffmpeg. The input stays open while paused and what it delivers then
// is dropped, so a paused take resumes without a backlog of paused audio.
class DesktopAudioRecorder final : public AudioRecorder {
  Q_OBJECT

 public:
  // `preferredInputId` picks an input by its device id (e.g. a sound server's source name);
  // when it is empty or absent the system's default input is used.
  // The takes are encoded by `encoder`.
  explicit DesktopAudioRecorder(std::unique_ptr<AudioEncoder> encoder, QByteArray preferredInputId = {},
                                QObject* parent = nullptr);
  ~DesktopAudioRecorder() override;

  QCoro::Task<bool> requestPermission() override;
  QCoro::Task<void> start(AudioRecordingConfig config, QString path) override;
  void pause() override;
  void resume() override;
  QCoro::Task<std::optional<QString>> stop() override;
  void cancel() override;

  // The input a start would open; null when the machine has none.
  QAudioDevice chooseInput() const;

 private:
  enum class State { Idle, Recording, Paused, Encoding };

  void drainInput();
  void publishLevel();
  void closeInput();
  void abandonEncoder();
  QString capturePath() const;

  std::unique_ptr<AudioEncoder> m_encoder;
  // Counts the encodings started and abandoned, so a stop() whose take was dropped knows it.
  int m_encodings = 0;
  QByteArray m_preferredInputId;
  State m_state = State::Idle;
  AudioRecordingConfig m_config;
  QString m_targetPath;
  QAudioFormat m_format;
  std::unique_ptr<QAudioSource> m_source;
  QPointer<QIODevice> m_input;
  QFile m_capture;
  AudioPeakMeter m_meter;
  double m_lastDbfs = kSilenceDbfs;
  QTimer m_levelTimer;
};

}  // namespace kav
