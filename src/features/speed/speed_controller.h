#pragma once

#include "core/process_singleton.h"
#include "speed_state.h"
#include "features/silence/video_tool_support.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace kav {

// The speed tool: one picked video played faster, its sound kept, muted or replaced, exported
// into the library.
// One instance for the process; its state outlives the tab's view.
class SpeedController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(kav::SpeedState state READ state NOTIFY stateChanged)

 public:
  explicit SpeedController(VideoToolServices services, QObject* parent = nullptr);

  static SpeedController* create(QQmlEngine*, QJSEngine*) { return ProcessSingleton<SpeedController>::forQml(); }

  const SpeedState& state() const { return m_state; }

  QCoro::Task<> pickVideo();
  QCoro::Task<> pickNewAudio();
  Q_INVOKABLE void removeNewAudio();
  Q_INVOKABLE void setMuteAudio(bool value);
  Q_INVOKABLE void setSpeed(int value);
  void setQuality(ExportQuality quality);
  // In the selector's order; other indexes are ignored.
  Q_INVOKABLE void setQualityIndex(int index);
  // Nothing without a video. Engine errors reach the caller; the state is never changed.
  QCoro::Task<std::optional<ExportResult>> run();

 signals:
  void stateChanged();

 private:
  void publish(SpeedState next);
  QCoro::Task<> readMeta(QString path);

  VideoToolServices m_services;
  LocalEditorMediaStore m_store;
  SpeedState m_state;
};

}  // namespace kav
