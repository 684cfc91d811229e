/*
 * Plays one local file at a time through a QMediaPlayer and reports its end as a signal. Reaching
 * the end and failing to play lead to the same signal, so a caller cannot tell them apart by it.
 */
#include "core/platform/desktop_audio_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace kav {

DesktopAudioPlayer::DesktopAudioPlayer(QObject* parent)
    : AudioPlayer(parent), m_player(new QMediaPlayer(this)), m_output(new QAudioOutput(this)) {
  m_player->setAudioOutput(m_output);
  connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
    if (status == QMediaPlayer::EndOfMedia) emit finished();
  });
  // A file that cannot be played ends at once rather than leaving the caller "playing".
  connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString&) {
    if (error != QMediaPlayer::NoError) emit finished();
  });
}

DesktopAudioPlayer::~DesktopAudioPlayer() {
  // Disconnected first, so that a status change caused by the stop cannot emit from an object
  // being destroyed.
  m_player->disconnect(this);
  m_player->stop();
}

void DesktopAudioPlayer::play(const QString& path) {
  const QUrl source = QUrl::fromLocalFile(path);
  // Only a paused player with the same source continues; the same path while playing or stopped
  // starts again from the beginning.
  const bool resumable = m_player->source() == source && m_player->playbackState() == QMediaPlayer::PausedState;
  if (!resumable) {
    m_player->stop();
    m_player->setSource(source);
  }
  m_player->play();
}

void DesktopAudioPlayer::pause() { m_player->pause(); }

void DesktopAudioPlayer::stop() { m_player->stop(); }

}  // namespace kav

#include "moc_desktop_audio_player.cpp"

#include "moc_audio_player.cpp"
