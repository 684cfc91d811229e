#pragma once

#include "core/process_singleton.h"
#include "shared/video_tools/tool_run.h"
#include "shared/video_tools/video_tool_support.h"
#include "watermark_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace kav {

// The watermark tool: a base video, overlays placed and timed on it, and the export that burns
// them in. One instance for the process; its state outlives the tab's view.
class WatermarkController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(kav::WatermarkState state READ state NOTIFY stateChanged)

 public:
  // The extensions offered for overlays (pictures and clips, several at once).
  static const QStringList kOverlayExtensions;

  explicit WatermarkController(VideoToolServices services, QObject* parent = nullptr);

  static WatermarkController* create(QQmlEngine*, QJSEngine*) {
    return ProcessSingleton<WatermarkController>::forQml();
  }

  const WatermarkState& state() const { return m_state; }

  // A new base drops every overlay.
  QCoro::Task<> pickBaseVideo();
  // Appends the picked files that are not overlays yet and selects the first of them.
  QCoro::Task<> addOverlays();
  Q_INVOKABLE void selectOverlay(int index);
  // Clamped: position to 0 .. 1, width to 0.05 .. 2.
  Q_INVOKABLE void setOverlayTransform(int index, double x, double y, double scale);
  // Clamped into the base video's length, the end not before the start.
  Q_INVOKABLE void setOverlayWindow(int index, double start, double end);
  Q_INVOKABLE void removeOverlay(int index);
  Q_INVOKABLE void reset();
  // Nothing without a base and an overlay, or when a source file is gone. A cancelled export
  // throws export_cancelled and adds nothing to the library.
  QCoro::Task<std::optional<ExportResult>> exportVideo();
  // Stops the export in progress at once; the overlays stay as they are.
  Q_INVOKABLE void cancel();
  // From the start of an export to its end, whichever view started it.
  bool isRunning() const { return m_run.isRunning(); }

 signals:
  void stateChanged();
  void runningChanged();
  // The engine's progress of this tool's export, never another caller's.
  void runProgress(const kav::ExportProgress& event);

 private:
  void publish(WatermarkState next);
  QCoro::Task<std::optional<VideoSourceFacts>> readVideoMeta(QString path);
  QCoro::Task<> measureOverlay(QString path);
  bool inRange(int index) const { return index >= 0 && index < m_state.overlayCount(); }

  VideoToolServices m_services;
  LocalEditorMediaStore m_store;
  WatermarkState m_state;
  ToolRun m_run;
};

}  // namespace kav
