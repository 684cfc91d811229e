#pragma once

#include <QObject>
#include <QString>

namespace kav {

// Plays a local audio file; `finished` is emitted when playback reaches the end.
class AudioPlayer : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  ~AudioPlayer() override = default;

  // Plays `path`; a paused file of the same path continues where it stopped.
  virtual void play(const QString& path) = 0;
  virtual void pause() = 0;
  virtual void stop() = 0;

 signals:
  void finished();
};

}  // namespace kav
