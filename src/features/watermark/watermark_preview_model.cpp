/*
 * Drives a live preview by matching a set of silent media players to the watermark state and
 * turning pointer input into overlay transforms. State comes in through setState, which replaces
 * the base player when the base path changes and adds or drops overlay players by clip path.
 * Players report back through their signals, which update the ready flags and the base time.
 * Gestures take the opposite way: they change nothing here but their own bookkeeping and go to the
 * controller, whose state is read afresh on each call.
 */
#include "watermark_preview_model.h"

#include "core/process_singleton.h"
#include "watermark_controller.h"

#include <QMediaPlayer>
#include <QSet>
#include <cmath>

namespace kav {

WatermarkPreviewModel::WatermarkPreviewModel(QObject* parent, WatermarkController* controller)
    : QObject(parent), m_controller(controller ? controller : ProcessSingleton<WatermarkController>::instance()) {}

// The overlay players are deleted here, while the members their connected lambdas use still exist.
// Left to the parent, they would go only in the QObject destructor, after those members.
WatermarkPreviewModel::~WatermarkPreviewModel() {
  releaseBase();
  for (QMediaPlayer* player : std::as_const(m_overlayPlayers)) delete player;
}

QMediaPlayer* WatermarkPreviewModel::startPlayer(const QString& path) {
  // No audio output at all: the preview is silent whatever the file holds.
  auto* player = new QMediaPlayer(this);
  player->setLoops(QMediaPlayer::Infinite);
  player->setSource(fileUrl(path));
  return player;
}

// Disconnects before stopping, so that nothing the old player emits on its way out can change the
// time or readiness of the next base. The output stays remembered for the next player.
void WatermarkPreviewModel::releaseBase() {
  if (!m_basePlayer) return;
  m_basePlayer->disconnect(this);
  m_basePlayer->stop();
  delete m_basePlayer;
  m_basePlayer = nullptr;
}

void WatermarkPreviewModel::setState(const WatermarkState& state) {
  // Compared before m_state is overwritten, but signalled last, so listeners of stateChanged find
  // the players already in step.
  const bool changed = !(state == m_state);
  m_state = state;

  if (state.basePath != m_basePath) {
    releaseBase();
    m_basePath = state.basePath;
    setBaseTime(0.0);
    // A new base must load before it counts as ready again, so readiness falls here and rises in
    // the status handler below.
    if (m_baseReady) {
      m_baseReady = false;
      emit readinessChanged();
    }
    if (m_basePath) {
      m_basePlayer = startPlayer(*m_basePath);
      if (m_baseOutput) m_basePlayer->setVideoOutput(m_baseOutput.data());
      connect(m_basePlayer, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        // The ready flag lets only the first load start playback; a later LoadedMedia status for
        // the same source is ignored.
        if (status != QMediaPlayer::LoadedMedia || m_baseReady) return;
        m_baseReady = true;
        m_basePlayer->play();
        emit readinessChanged();
      });
      connect(m_basePlayer, &QMediaPlayer::positionChanged, this,
              [this](qint64 milliseconds) { setBaseTime(static_cast<double>(milliseconds) / 1000.0); });
    }
  }

  // A set, so two overlays showing the same clip share one player and one output.
  QSet<QString> clipPaths;
  for (const WatermarkOverlay& overlay : state.overlays)
    if (overlay.isVideo()) clipPaths.insert(overlay.path);
  for (const QString& path : std::as_const(clipPaths)) {
    if (m_overlayPlayers.contains(path)) continue;
    QMediaPlayer* player = startPlayer(path);
    m_overlayPlayers.insert(path, player);
    if (QObject* output = m_overlayOutputs.value(path)) player->setVideoOutput(output);
    connect(player, &QMediaPlayer::mediaStatusChanged, this, [this, player, path](QMediaPlayer::MediaStatus status) {
      if (status != QMediaPlayer::LoadedMedia || m_readyOverlays.contains(path)) return;
      player->play();
      markOverlayReady(path, true);
    });
  }
  // keys() returns a copy, so taking entries out of the hash inside the loop does not disturb the
  // iteration.
  for (const QString& path : m_overlayPlayers.keys()) {
    if (clipPaths.contains(path)) continue;
    QMediaPlayer* player = m_overlayPlayers.take(path);
    player->disconnect(this);
    player->stop();
    delete player;
    // The output is forgotten with the player; a clip added again later needs a new
    // attachOverlayOutput call.
    m_overlayOutputs.remove(path);
    markOverlayReady(path, false);
  }
  if (changed) emit stateChanged();
}

void WatermarkPreviewModel::setBaseTime(double seconds) {
  if (seconds == m_baseTime) return;
  m_baseTime = seconds;
  emit baseTimeChanged();
}

// Lists a path at most once and signals only on a real change, so repeated calls do no harm.
void WatermarkPreviewModel::markOverlayReady(const QString& path, bool ready) {
  if (ready == m_readyOverlays.contains(path)) return;
  if (ready)
    m_readyOverlays.append(path);
  else
    m_readyOverlays.removeAll(path);
  emit readinessChanged();
}

void WatermarkPreviewModel::attachBaseOutput(QObject* videoOutput) {
  m_baseOutput = videoOutput;
  if (m_basePlayer) m_basePlayer->setVideoOutput(videoOutput);
}

void WatermarkPreviewModel::attachOverlayOutput(const QString& path, QObject* videoOutput) {
  m_overlayOutputs.insert(path, videoOutput);
  if (QMediaPlayer* player = m_overlayPlayers.value(path)) player->setVideoOutput(videoOutput);
}

void WatermarkPreviewModel::beginGesture(int index) {
  if (!m_controller || index < 0 || index >= m_controller->state().overlayCount()) return;
  m_controller->selectOverlay(index);
  m_gestureScale = m_controller->state().overlays.at(index).scale;
  m_lastTranslationX = 0.0;
  m_lastTranslationY = 0.0;
}

void WatermarkPreviewModel::updateGesture(int index, double translationX, double translationY, double scaleFactor,
                                          double width, double height) {
  if (!m_controller || index < 0 || index >= m_controller->state().overlayCount()) return;
  // Written as a negation so that NaN is rejected along with zero and negative sizes.
  if (!(width > 0.0) || !(height > 0.0)) return;
  const WatermarkOverlay& overlay = m_controller->state().overlays.at(index);
  const double dx = translationX - m_lastTranslationX;
  const double dy = translationY - m_lastTranslationY;
  m_lastTranslationX = translationX;
  m_lastTranslationY = translationY;
  m_controller->setOverlayTransform(index, overlay.x + dx / width, overlay.y + dy / height,
                                    m_gestureScale * scaleFactor);
}

void WatermarkPreviewModel::beginResize() {
  m_lastTranslationX = 0.0;
  m_lastTranslationY = 0.0;
}

// Adds the step to the current width as a fraction of the frame: 80 pixels in a frame 400 wide
// take 0.3 to 0.5. Call beginResize first, or the travel left from an earlier gesture is
// subtracted.
void WatermarkPreviewModel::updateResize(int index, double translationX, double width) {
  if (!m_controller || index < 0 || index >= m_controller->state().overlayCount() || !(width > 0.0)) return;
  const WatermarkOverlay& overlay = m_controller->state().overlays.at(index);
  const double dx = translationX - m_lastTranslationX;
  m_lastTranslationX = translationX;
  m_controller->setOverlayTransform(index, overlay.x, overlay.y, overlay.scale + dx / width);
}

void WatermarkPreviewModel::wheelZoom(int index, int angleDelta) {
  if (!m_controller || index < 0 || index >= m_controller->state().overlayCount()) return;
  m_controller->selectOverlay(index);
  const WatermarkOverlay& overlay = m_controller->state().overlays.at(index);
  // One notch (120) is a tenth wider; turning back undoes it.
  const double factor = std::pow(1.1, angleDelta / 120.0);
  m_controller->setOverlayTransform(index, overlay.x, overlay.y, overlay.scale * factor);
}

// The window is half open: from 2 to 5, time 2 is fully visible and time 5 is already dimmed.
double WatermarkPreviewModel::overlayOpacity(double start, double end, double time, bool selected) {
  if (start <= time && time < end) return 1.0;
  return selected ? 0.45 : 0.18;
}

QUrl WatermarkPreviewModel::fileUrl(const QString& path) { return QUrl::fromLocalFile(path); }

}  // namespace kav

#include "moc_watermark_preview_model.cpp"
