#pragma once

#include "core/process_singleton.h"
#include "shared/video_tools/video_tool_controller.h"
#include "speed_state.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace kav {

// The speed tool: one picked video played faster, its sound kept, muted or replaced, exported
// into the library. One instance for the process; its state outlives the tab's view.
class SpeedController : public VideoToolControllerOf<SpeedState> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(kav::SpeedState state READ state NOTIFY stateChanged)

 public:
  explicit SpeedController(VideoToolServices services, QObject* parent = nullptr);

  static SpeedController* create(QQmlEngine*, QJSEngine*) { return ProcessSingleton<SpeedController>::forQml(); }

 protected:
  VideoToolRunRequest runRequest() const override;
};

}  // namespace kav
