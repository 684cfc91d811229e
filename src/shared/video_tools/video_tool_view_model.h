#pragma once

#include "tool_run_view.h"
#include "video_tool_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace kav {

// The wording that differs between the remove-silence and speed views.
struct VideoToolViewTexts {
  QString mutedSubtitle;
  QString runButton;
  QString runningButton;
};

// What a remove-silence or speed view keeps for itself beside its run's progress and messages:
// the texts built from the state. The running flag is the controller's.
class VideoToolViewModel : public ToolRunView {
  Q_OBJECT
  Q_PROPERTY(bool running READ running NOTIFY runningChanged)
  Q_PROPERTY(QString sourceLine READ sourceLine NOTIFY textsChanged)
  Q_PROPERTY(QString estimateLine READ estimateLine NOTIFY textsChanged)
  Q_PROPERTY(QString muteSubtitle READ muteSubtitle NOTIFY textsChanged)
  Q_PROPERTY(QString newAudioTitle READ newAudioTitle NOTIFY textsChanged)
  Q_PROPERTY(QString runButtonText READ runButtonText NOTIFY textsChanged)
  Q_PROPERTY(bool canRun READ canRun NOTIFY textsChanged)
  Q_PROPERTY(bool muteSwitchEnabled READ muteSwitchEnabled NOTIFY textsChanged)
  Q_PROPERTY(QStringList qualityLabels READ qualityLabels CONSTANT)

 public:
  // The tool's run, whichever view started it.
  bool running() const;
  QString sourceLine() const;
  QString estimateLine() const;
  QString muteSubtitle() const;
  QString newAudioTitle() const;
  QString runButtonText() const;
  bool canRun() const;
  bool muteSwitchEnabled() const;
  QStringList qualityLabels() const { return videoToolQualityLabels(); }

  Q_INVOKABLE void pickVideo();
  Q_INVOKABLE void pickNewAudio();
  // The export button: runs the tool and queues the outcome's message.
  Q_INVOKABLE void start();
  QCoro::Task<> runAndReport();
  // Stops the run: nothing is added to the library and the settings stay.
  Q_INVOKABLE void cancel();

 signals:
  void runningChanged();
  void textsChanged();

 protected:
  VideoToolViewModel(QObject* parent, VideoToolController* controller, VideoToolViewTexts texts);

 private:
  QPointer<VideoToolController> m_controller;
  VideoToolViewTexts m_texts;
};

}  // namespace kav
