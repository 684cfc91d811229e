#pragma once

#include "core/process_singleton.h"
#include "silence_state.h"
#include "video_tool_support.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace kav {

// The remove-silence tool: one picked video, its settings and the export into the library.
// One instance for the process; its state outlives the tab's view.
class SilenceController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(kav::SilenceState state READ state NOTIFY stateChanged)

 public:
  explicit SilenceController(VideoToolServices services, QObject* parent = nullptr);

  static SilenceController* create(QQmlEngine*, QJSEngine*) { return ProcessSingleton<SilenceController>::forQml(); }

  const SilenceState& state() const { return m_state; }

  QCoro::Task<> pickVideo();
  QCoro::Task<> pickNewAudio();
  Q_INVOKABLE void removeNewAudio();
  Q_INVOKABLE void setMuteAudio(bool value);
  // Clamped to 0 .. 1.
  Q_INVOKABLE void setSensitivity(double value);
  Q_INVOKABLE void setSpeed(int value);
  void setQuality(ExportQuality quality);
  // In the selector's order; other indexes are ignored.
  Q_INVOKABLE void setQualityIndex(int index);
  // Nothing without a video. Engine errors reach the caller; the state is never changed.
  QCoro::Task<std::optional<ExportResult>> run();

 signals:
  void stateChanged();

 private:
  void publish(SilenceState next);
  QCoro::Task<> readMeta(QString path);

  VideoToolServices m_services;
  LocalEditorMediaStore m_store;
  SilenceState m_state;
};

}  // namespace kav
