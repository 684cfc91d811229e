#pragma once

#include <QObject>
#include <QString>
#include <QCoro/QCoroTask>
#include <optional>
#include <stdexcept>

namespace kav {

// The encoded form of a take: AAC-LC in an .m4a container.
struct AudioRecordingConfig {
  int bitRate = 128000;
  int sampleRate = 44100;
  int channels = 2;

  friend bool operator==(const AudioRecordingConfig&, const AudioRecordingConfig&) = default;
};

class AudioRecorderError : public std::runtime_error {
 public:
  explicit AudioRecorderError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString message() const { return QString::fromStdString(what()); }
};

// Records one take from the microphone into a file. Level events are published as
// `levelMeasured` (dBFS, 0 at full scale) every `levelIntervalMs` while recording.
class AudioRecorder : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  ~AudioRecorder() override = default;

  // Whether the user lets the application record; on the desktop, whether an input exists.
  virtual QCoro::Task<bool> requestPermission() = 0;
  // Opens the input and starts a take that `stop` will write to `path`. Throws
  // AudioRecorderError when no input can be opened.
  virtual QCoro::Task<void> start(AudioRecordingConfig config, QString path) = 0;
  // Pause and resume keep one continuous take.
  virtual void pause() = 0;
  virtual void resume() = 0;
  // Ends the take and writes the file: its path, or none when nothing was recorded. Throws
  // AudioRecorderError when the file could not be written.
  virtual QCoro::Task<std::optional<QString>> stop() = 0;
  // Drops the take and whatever was written for it.
  virtual void cancel() = 0;

  void setLevelIntervalMs(int milliseconds) { m_levelIntervalMs = milliseconds; }
  int levelIntervalMs() const { return m_levelIntervalMs; }

 signals:
  void levelMeasured(double dbfs);

 private:
  int m_levelIntervalMs = 90;
};

}  // namespace kav
