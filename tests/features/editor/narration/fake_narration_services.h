#pragma once

#include "features/editor/narration/narration_services.h"

#include <QFile>
#include <QStringList>
#include <QCoro/QCoroSignal>

namespace kav::test {

// A recorder that does what it is told: grant or refuse, fail to start or to stop, and emit
// levels on demand. Like a device recorder, it writes the take's file while recording.
class FakeAudioRecorder final : public AudioRecorder {
  Q_OBJECT

 public:
  bool grantPermission = true;
  bool holdPermission = false;  // the permission answer waits for releasePermission()
  bool failStart = false;
  bool failStop = false;
  bool captureNothing = false;  // stop finds no audio and writes no file
  std::optional<QString> stopPath;  // what stop returns; the start path when unset
  QStringList calls;
  QString startedPath;
  AudioRecordingConfig startedConfig;

  QCoro::Task<bool> requestPermission() override {
    calls << "permission";
    if (holdPermission) co_await qCoro(this, &FakeAudioRecorder::permissionReleased);
    co_return grantPermission;
  }
  QCoro::Task<void> start(AudioRecordingConfig config, QString path) override {
    calls << "start";
    if (failStart) throw AudioRecorderError("no input");
    startedConfig = config;
    startedPath = path;
    writeFile(path, "partial");
    co_return;
  }
  void pause() override { calls << "pause"; }
  void resume() override { calls << "resume"; }
  QCoro::Task<std::optional<QString>> stop() override {
    calls << "stop";
    if (failStop) throw AudioRecorderError("encoder failed");
    if (captureNothing) {
      QFile::remove(startedPath);
      co_return std::nullopt;
    }
    const QString path = stopPath.value_or(startedPath);
    writeFile(path, "finished take");
    co_return path;
  }
  void cancel() override { calls << "cancel"; }

  void releasePermission() { emit permissionReleased(); }
  void emitLevel(double dbfs) { emit levelMeasured(dbfs); }

  static void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(content);
  }

 signals:
  void permissionReleased();
};

class FakeAudioPlayer final : public AudioPlayer {
  Q_OBJECT

 public:
  QStringList calls;
  void play(const QString& path) override { calls << "play " + path; }
  void pause() override { calls << "pause"; }
  void stop() override { calls << "stop"; }
  void finish() { emit finished(); }
};

class FakeSettingsOpener final : public AppSettingsOpener {
 public:
  int opened = 0;
  void openAppSettings() override { ++opened; }
};

}  // namespace kav::test
