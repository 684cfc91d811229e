/*
 * Records a take in two stages: raw PCM is appended to a .pcm file next to the target, then stop()
 * hands that file to the encoder. The state gates the calls: start() needs Idle, pause() needs
 * Recording, resume() needs Paused, and stop() accepts Recording or Paused. Device data enters
 * through drainInput() and goes to both the file and the level meter. stop() suspends while
 * encoding, so cancel() or destruction can overtake it.
 */
#include "core/platform/desktop_audio_recorder.h"

#include "core/platform/audio_encoding.h"

#include <QAudioSource>
#include <QFileInfo>
#include <QMediaDevices>

namespace kav {

namespace {

// Small device buffers keep the tail of a take (still in flight when Stop is pressed) short.
constexpr qint64 kInputBufferMicroseconds = 100'000;

// Int16 is tried at the device's own rate and channel count. When it is not supported the
// preferred format is returned as is, so start() still has to check that it has a raw name.
QAudioFormat captureFormat(const QAudioDevice& device) {
  QAudioFormat format = device.preferredFormat();
  QAudioFormat int16 = format;
  int16.setSampleFormat(QAudioFormat::Int16);
  if (device.isFormatSupported(int16)) return int16;
  return format;
}

}  // namespace

DesktopAudioRecorder::DesktopAudioRecorder(std::unique_ptr<AudioEncoder> encoder, QByteArray preferredInputId,
                                           QObject* parent)
    : AudioRecorder(parent), m_encoder(std::move(encoder)), m_preferredInputId(std::move(preferredInputId)) {
  connect(&m_levelTimer, &QTimer::timeout, this, &DesktopAudioRecorder::publishLevel);
}

DesktopAudioRecorder::~DesktopAudioRecorder() {
  abandonEncoder();
  closeInput();
  if (m_capture.isOpen()) m_capture.close();
  QFile::remove(capturePath());
}

// A matching id wins, then the system default, then the first input listed. A preferred id that is
// not present falls through instead of failing.
QAudioDevice DesktopAudioRecorder::chooseInput() const {
  const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
  if (!m_preferredInputId.isEmpty()) {
    for (const QAudioDevice& device : inputs)
      if (device.id() == m_preferredInputId) return device;
  }
  const QAudioDevice fallback = QMediaDevices::defaultAudioInput();
  if (!fallback.isNull()) return fallback;
  return inputs.isEmpty() ? QAudioDevice() : inputs.first();
}

QCoro::Task<bool> DesktopAudioRecorder::requestPermission() {
  co_return !chooseInput().isNull();
}

QString DesktopAudioRecorder::capturePath() const {
  return m_targetPath.isEmpty() ? QString() : m_targetPath + QStringLiteral(".pcm");
}

QCoro::Task<void> DesktopAudioRecorder::start(AudioRecordingConfig config, QString path) {
  if (m_state != State::Idle) throw AudioRecorderError(QStringLiteral("A recording is already in progress"));
  const QAudioDevice device = chooseInput();
  if (device.isNull()) throw AudioRecorderError(QStringLiteral("No audio input is available"));
  const QAudioFormat format = captureFormat(device);
  if (rawPcmFormatName(format.sampleFormat()).isEmpty())
    throw AudioRecorderError(QStringLiteral("The audio input offers no usable sample format"));

  m_config = config;
  m_targetPath = path;
  m_format = format;
  m_meter = AudioPeakMeter(format);
  m_lastDbfs = kSilenceDbfs;
  m_capture.setFileName(capturePath());
  if (!m_capture.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    const QString reason = m_capture.errorString();
    m_targetPath.clear();
    throw AudioRecorderError(QStringLiteral("Cannot write the recording: ") + reason);
  }

  m_source = std::make_unique<QAudioSource>(device, format);
  // For 48000 Hz mono Int16, 100 ms comes to 48000 * 2 * 0.1 = 9600 bytes.
  m_source->setBufferSize(format.bytesForDuration(kInputBufferMicroseconds));
  m_input = m_source->start();
  if (!m_input || m_source->error() != QAudio::NoError) {
    closeInput();
    m_capture.close();
    // Must come before the target path is cleared: capturePath() is built from it and would be
    // empty, leaving the file behind.
    QFile::remove(capturePath());
    m_targetPath.clear();
    throw AudioRecorderError(QStringLiteral("The audio input could not be opened"));
  }
  connect(m_input, &QIODevice::readyRead, this, &DesktopAudioRecorder::drainInput);
  m_state = State::Recording;
  m_levelTimer.start(levelIntervalMs());
  co_return;
}

void DesktopAudioRecorder::drainInput() {
  if (!m_input) return;
  // Read in any state, so that the device buffer is emptied while paused too; those bytes are then
  // dropped.
  const QByteArray data = m_input->readAll();
  if (m_state != State::Recording || data.isEmpty()) return;
  m_capture.write(data);
  m_meter.feed(data);
}

void DesktopAudioRecorder::publishLevel() {
  if (m_state != State::Recording) return;
  drainInput();
  // Sound servers deliver in blocks; between blocks the meter holds the last level.
  if (m_meter.hasSamples()) m_lastDbfs = m_meter.takeDbfs();
  emit levelMeasured(m_lastDbfs);
}

void DesktopAudioRecorder::pause() {
  if (m_state != State::Recording) return;
  // Drained while the state is still Recording, so audio from before the pause is kept. resume()
  // likewise drains before it changes the state, but there the state is Paused and the data is
  // discarded.
  drainInput();
  m_state = State::Paused;
  m_levelTimer.stop();
}

void DesktopAudioRecorder::resume() {
  if (m_state != State::Paused) return;
  drainInput();  // what arrived while paused is not part of the take
  m_state = State::Recording;
  m_levelTimer.start(levelIntervalMs());
}

void DesktopAudioRecorder::closeInput() {
  m_levelTimer.stop();
  // Disconnected first so that stopping the source cannot call back into drainInput(). The source
  // owns this device, so the pointer is cleared before the source is destroyed.
  if (m_input) disconnect(m_input, nullptr, this, nullptr);
  m_input = nullptr;
  if (m_source) {
    m_source->stop();
    m_source.reset();
  }
}

void DesktopAudioRecorder::abandonEncoder() {
  if (m_state != State::Encoding) return;
  // Nobody waits for this take any more: its stop() gives nothing once the run has ended.
  ++m_encodings;
  m_encoder->cancel();
}

QCoro::Task<std::optional<QString>> DesktopAudioRecorder::stop() {
  if (m_state != State::Recording && m_state != State::Paused) co_return std::nullopt;
  drainInput();
  closeInput();
  m_capture.close();
  m_state = State::Encoding;

  const QString capture = capturePath();
  const QString target = m_targetPath;
  if (QFileInfo(capture).size() == 0) {
    QFile::remove(capture);
    m_state = State::Idle;
    co_return std::nullopt;
  }
  const PcmCapture pcm{.path = capture,
                       .sampleFormat = rawPcmFormatName(m_format.sampleFormat()),
                       .sampleRate = m_format.sampleRate(),
                       .channels = m_format.channelCount()};
  const AacTarget aac{.path = target, .bitRate = m_config.bitRate, .sampleRate = m_config.sampleRate,
                      .channels = m_config.channels};
  // The number identifies this run. If it is 1, a cancel() raises the counter to 2 and the next
  // stop() takes 3, so the first stop() sees 3 instead of 1 on waking and leaves the new take
  // alone.
  const int encoding = ++m_encodings;
  QPointer<DesktopAudioRecorder> self(this);
  auto encoded = m_encoder->encodeAac(pcm, aac);
  const std::optional<QString> failure = co_await std::move(encoded);
  // Cancelled or gone meanwhile: nobody waits for this take any more.
  if (!self || m_encodings != encoding || m_state != State::Encoding) co_return std::nullopt;
  QFile::remove(capture);
  m_state = State::Idle;
  // A missing file counts as a failure even when the encoder reported none, and a partly written
  // target is removed before throwing.
  if (failure || !QFileInfo::exists(target)) {
    QFile::remove(target);
    throw AudioRecorderError(QStringLiteral("Encoding the recording failed: ") + failure.value_or(QString()));
  }
  co_return target;
}

void DesktopAudioRecorder::cancel() {
  const bool wasEncoding = m_state == State::Encoding;
  abandonEncoder();
  closeInput();
  if (m_capture.isOpen()) m_capture.close();
  QFile::remove(capturePath());
  // Before encoding starts the recorder has not touched the target, so a file already at that path
  // is kept.
  if (wasEncoding) QFile::remove(m_targetPath);
  m_state = State::Idle;
}

}  // namespace kav

#include "moc_desktop_audio_recorder.cpp"

#include "moc_audio_recorder.cpp"
