#pragma once

#include "shared/video_tools/video_tool_view_model.h"
#include "speed_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kav {

// The speed view's own flow: the shared running flag and messages, plus the "Output ≈" line.
class SpeedViewModel : public VideoToolViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString outputLine READ outputLine NOTIFY textsChanged)
  Q_PROPERTY(bool showsOutputLine READ showsOutputLine NOTIFY textsChanged)

 public:
  // Without a controller the process-wide one is used.
  explicit SpeedViewModel(QObject* parent = nullptr, SpeedController* controller = nullptr);

  QString outputLine() const;
  bool showsOutputLine() const;

 private:
  QPointer<SpeedController> m_speed;
};

}  // namespace kav
