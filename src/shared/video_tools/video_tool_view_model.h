#pragma once

#include "video_tool_controller.h"
#include "video_engine/progress_text.h"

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

// What a remove-silence or speed view keeps for itself: the running flag, the texts built from
// the state and the queue of snack messages. It lives as long as the view, so a run that ends
// after the view is gone reports nothing.
class VideoToolViewModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool running READ running NOTIFY runningChanged)
  Q_PROPERTY(QString sourceLine READ sourceLine NOTIFY textsChanged)
  Q_PROPERTY(QString estimateLine READ estimateLine NOTIFY textsChanged)
  Q_PROPERTY(QString muteSubtitle READ muteSubtitle NOTIFY textsChanged)
  Q_PROPERTY(QString newAudioTitle READ newAudioTitle NOTIFY textsChanged)
  Q_PROPERTY(QString runButtonText READ runButtonText NOTIFY textsChanged)
  Q_PROPERTY(bool canRun READ canRun NOTIFY textsChanged)
  Q_PROPERTY(bool muteSwitchEnabled READ muteSwitchEnabled NOTIFY textsChanged)
  Q_PROPERTY(QString message READ message NOTIFY messageChanged)
  Q_PROPERTY(QStringList qualityLabels READ qualityLabels CONSTANT)
  // The run in progress: bar, "42%" and "about 40 s left"; unknown while silence is analysed.
  Q_PROPERTY(bool progressKnown READ progressKnown NOTIFY progressChanged)
  Q_PROPERTY(double progressValue READ progressValue NOTIFY progressChanged)
  Q_PROPERTY(QString progressPercent READ progressPercent NOTIFY progressChanged)
  Q_PROPERTY(QString progressTimeLeft READ progressTimeLeft NOTIFY progressChanged)

 public:
  bool running() const { return m_running; }
  QString sourceLine() const;
  QString estimateLine() const;
  QString muteSubtitle() const;
  QString newAudioTitle() const;
  QString runButtonText() const;
  bool canRun() const;
  bool muteSwitchEnabled() const;
  QString message() const { return m_messages.current(); }
  QStringList qualityLabels() const { return videoToolQualityLabels(); }
  bool progressKnown() const { return m_progress.known(); }
  double progressValue() const { return m_progress.value(); }
  QString progressPercent() const { return m_progress.percent(); }
  QString progressTimeLeft() const { return m_progress.timeLeft(); }

  static inline const QString cancelledMessage = QStringLiteral("Export cancelled");

  Q_INVOKABLE void pickVideo();
  Q_INVOKABLE void pickNewAudio();
  // The export button: runs the tool and queues the outcome's message.
  Q_INVOKABLE void start();
  QCoro::Task<> runAndReport();
  QCoro::Task<> reportingPickFailure(QCoro::Task<> picking);
  // Stops the run: nothing is added to the library and the settings stay.
  Q_INVOKABLE void cancel();
  // The shown message has gone; the next queued one (if any) shows.
  Q_INVOKABLE void messageShown();

 signals:
  void runningChanged();
  void textsChanged();
  void messageChanged();
  void progressChanged();

 protected:
  VideoToolViewModel(QObject* parent, VideoToolController* controller, VideoToolViewTexts texts);

 private:
  void setRunning(bool running);
  void setProgress(const RunProgress& progress);
  void queueMessage(const QString& message);

  QPointer<VideoToolController> m_controller;
  VideoToolViewTexts m_texts;
  bool m_running = false;
  RunProgress m_progress;
  MessageQueue m_messages;
};

}  // namespace kav
