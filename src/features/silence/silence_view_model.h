#pragma once

#include "silence_controller.h"
#include "shared/video_tools/video_tool_view_model.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kav {

// The remove-silence view's own flow: the shared running flag and messages, plus the wording
// of the sensitivity level.
class SilenceViewModel : public VideoToolViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString sensitivityText READ sensitivityText NOTIFY textsChanged)

 public:
  // Without a controller the process-wide one is used.
  explicit SilenceViewModel(QObject* parent = nullptr, SilenceController* controller = nullptr);

  QString sensitivityText() const;

 private:
  QPointer<SilenceController> m_silence;
};

}  // namespace kav
