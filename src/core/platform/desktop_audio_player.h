#pragma once

#include "core/platform/audio_player.h"

class QAudioOutput;
class QMediaPlayer;

namespace kav {

// Plays through Qt Multimedia on the default output.
class DesktopAudioPlayer final : public AudioPlayer {
  Q_OBJECT

 public:
  explicit DesktopAudioPlayer(QObject* parent = nullptr);
  ~DesktopAudioPlayer() override;

  void play(const QString& path) override;
  void pause() override;
  void stop() override;

 private:
  QMediaPlayer* m_player;
  QAudioOutput* m_output;
};

}  // namespace kav
