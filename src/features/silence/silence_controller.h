#pragma once

#include "core/process_singleton.h"
#include "silence_state.h"
#include "shared/video_tools/video_tool_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace kav {

// The remove-silence tool: one picked video, its settings and the export into the library.
// One instance for the process; its state outlives the tab's view.
class SilenceController : public VideoToolControllerOf<SilenceState> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(kav::SilenceState state READ state NOTIFY stateChanged)

 public:
  explicit SilenceController(VideoToolServices services, QObject* parent = nullptr);

  static SilenceController* create(QQmlEngine*, QJSEngine*) { return ProcessSingleton<SilenceController>::forQml(); }

  // Clamped to 0 .. 1.
  Q_INVOKABLE void setSensitivity(double value);

 protected:
  VideoToolRunRequest runRequest() const override;
};

}  // namespace kav
