#pragma once

#include "watermark_state.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QMediaPlayer;

namespace kav {

class WatermarkController;

// What the live preview keeps for itself: a silent looping player for the base video and one
// for each distinct clip overlay, the base's current time, and the move, pinch and resize
// gestures turned into overlay transforms. It lives as long as the preview.
class WatermarkPreviewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kav::WatermarkState state READ state WRITE setState NOTIFY stateChanged)
  Q_PROPERTY(double baseTime READ baseTime NOTIFY baseTimeChanged)
  Q_PROPERTY(bool baseReady READ baseReady NOTIFY readinessChanged)
  Q_PROPERTY(QStringList readyOverlays READ readyOverlays NOTIFY readinessChanged)

 public:
  // Without a controller the process-wide one receives the gestures.
  explicit WatermarkPreviewModel(QObject* parent = nullptr, WatermarkController* controller = nullptr);
  ~WatermarkPreviewModel() override;

  const WatermarkState& state() const { return m_state; }
  // Brings the players in line with the state: a new base gets a new player and time 0,
  // clip overlays get one player per distinct path, players of paths no longer used go.
  void setState(const WatermarkState& state);

  double baseTime() const { return m_baseTime; }
  bool baseReady() const { return m_baseReady; }
  QStringList readyOverlays() const { return m_readyOverlays; }
  // The paths that have an overlay player, in no particular order.
  QStringList overlayPlayerPaths() const { return m_overlayPlayers.keys(); }

  // Where a player draws: the base player or the player of a clip overlay. An output given
  // before its player exists is kept and attached when the player comes.
  Q_INVOKABLE void attachBaseOutput(QObject* videoOutput);
  Q_INVOKABLE void attachOverlayOutput(const QString& path, QObject* videoOutput);

  // A move or pinch on an overlay: the start selects it and remembers its width; each update
  // moves it by the focal point's travel since the last update (in pixels of a frame `width`
  // by `height`) and sets the remembered width times the gesture's scale factor.
  Q_INVOKABLE void beginGesture(int index);
  Q_INVOKABLE void updateGesture(int index, double translationX, double translationY, double scaleFactor,
                                 double width, double height);
  // The corner handle: widens the overlay by the horizontal travel since the last update.
  Q_INVOKABLE void beginResize();
  Q_INVOKABLE void updateResize(int index, double translationX, double width);
  // The desktop's pinch: a wheel turn with a modifier over an overlay selects it and scales it
  // by 1.1 per notch (an angle delta of 120), smaller when turned back.
  Q_INVOKABLE void wheelZoom(int index, int angleDelta);

  // 1 while the base time is inside the overlay's window, else 0.45 when selected, else 0.18.
  Q_INVOKABLE static double overlayOpacity(double start, double end, double time, bool selected);
  // A local file as an address that survives spaces, '#' and drive letters.
  Q_INVOKABLE static QUrl fileUrl(const QString& path);

 signals:
  void stateChanged();
  void baseTimeChanged();
  void readinessChanged();

 private:
  QMediaPlayer* startPlayer(const QString& path);
  void releaseBase();
  void setBaseTime(double seconds);
  void markOverlayReady(const QString& path, bool ready);

  QPointer<WatermarkController> m_controller;
  WatermarkState m_state;
  std::optional<QString> m_basePath;
  QMediaPlayer* m_basePlayer = nullptr;
  QPointer<QObject> m_baseOutput;
  double m_baseTime = 0.0;
  bool m_baseReady = false;
  QHash<QString, QMediaPlayer*> m_overlayPlayers;
  QHash<QString, QPointer<QObject>> m_overlayOutputs;
  QStringList m_readyOverlays;
  // The gesture in progress: the width at its start and the travel seen so far.
  double m_gestureScale = 0.0;
  double m_lastTranslationX = 0.0;
  double m_lastTranslationY = 0.0;
};

}  // namespace kav
