#pragma once

#include "narration_services.h"
#include "narration_stopwatch.h"
#include "voice_narration_state.h"

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace kav {

// The flow of the narration recorder screen: record, pause, resume, stop, listen, re-record,
// remove or hand the take to the project. Lives exactly as long as its screen; when it goes,
// an unused take goes with it.
class VoiceNarrationViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kav::VoiceNarrationState state READ state NOTIFY stateChanged)

 public:
  static constexpr int kTickerIntervalMs = 200;
  static constexpr int kLevelIntervalMs = 90;

  explicit VoiceNarrationViewModel(QObject* parent = nullptr);
  VoiceNarrationViewModel(NarrationServices services, QObject* parent);
  ~VoiceNarrationViewModel() override;

  const VoiceNarrationState& state() const { return m_state; }

  Q_INVOKABLE void startRecording();
  Q_INVOKABLE void pauseRecording();
  Q_INVOKABLE void resumeRecording();
  Q_INVOKABLE void stopRecording();
  Q_INVOKABLE void cancelRecording();
  Q_INVOKABLE void togglePlayback();
  Q_INVOKABLE void reRecord();
  Q_INVOKABLE void removeAudio();
  Q_INVOKABLE void useRecording();
  Q_INVOKABLE void openSettings();

  // What the 200 ms ticker does: show the stopwatch's time.
  void refreshElapsed();
  bool isTickerRunning() const { return m_ticker.isActive(); }
  bool isListeningToLevels() const { return bool(m_levelConnection); }

  static QString startFailedMessage();
  static QString saveFailedMessage();
  static QString handOverFailedMessage();

 signals:
  void stateChanged();
  void snackRequested(const QString& message);
  void closeRequested();

 private:
  QCoro::Task<void> runStart();
  QCoro::Task<void> runStop();
  QCoro::Task<void> runUse();
  void publish(const VoiceNarrationState::Patch& patch);
  void startMeter();
  void stopMeter(bool reset);
  void onLevel(double dbfs);
  void deleteTakeFile() const;
  void discardTake();

  NarrationServices m_services;
  std::unique_ptr<AudioRecorder> m_recorder;
  std::unique_ptr<AudioPlayer> m_player;
  NarrationStopwatch m_stopwatch;
  QTimer m_ticker;
  QMetaObject::Connection m_levelConnection;
  // A stop or hand-over is awaited; other buttons wait for it.
  bool m_busy = false;
  VoiceNarrationState m_state;
};

}  // namespace kav
