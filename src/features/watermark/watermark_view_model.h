#pragma once

#include "watermark_controller.h"
#include "video_engine/progress_text.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kav {

// What the watermark view keeps for itself: the export's progress behind the progress dialog, the
// texts built from the state and the queue of snack messages.
class WatermarkViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool exporting READ exporting NOTIFY exportingChanged)
  Q_PROPERTY(QString baseInfoText READ baseInfoText NOTIFY textsChanged)
  Q_PROPERTY(QString outputLine READ outputLine NOTIFY textsChanged)
  Q_PROPERTY(double windowMaximum READ windowMaximum NOTIFY textsChanged)
  Q_PROPERTY(double windowStep READ windowStep NOTIFY textsChanged)
  Q_PROPERTY(QString message READ message NOTIFY messageChanged)
  // The export in progress: bar, "42%" and "about 40 s left".
  Q_PROPERTY(bool progressKnown READ progressKnown NOTIFY progressChanged)
  Q_PROPERTY(double progressValue READ progressValue NOTIFY progressChanged)
  Q_PROPERTY(QString progressPercent READ progressPercent NOTIFY progressChanged)
  Q_PROPERTY(QString progressTimeLeft READ progressTimeLeft NOTIFY progressChanged)

 public:
  explicit WatermarkViewModel(QObject* parent = nullptr, WatermarkController* controller = nullptr);

  // The tool's export, whichever view started it.
  bool exporting() const;
  bool progressKnown() const { return m_progress.known(); }
  double progressValue() const { return m_progress.value(); }
  QString progressPercent() const { return m_progress.percent(); }
  QString progressTimeLeft() const { return m_progress.timeLeft(); }

  static inline const QString cancelledMessage = QStringLiteral("Export cancelled");
  // "Reading video…" until the size is known, then "Base video · 1080×1920 · 1m 5s".
  QString baseInfoText() const;
  QString outputLine() const;
  // The range slider's end: the base length, or 1 while it is unknown; whole seconds once known.
  double windowMaximum() const;
  double windowStep() const;
  // "Shows 0s – 1m 5s" for overlay `index`.
  Q_INVOKABLE QString windowText(int index) const;
  Q_INVOKABLE QString windowTextOf(double start, double end) const;
  Q_INVOKABLE QString formatSeconds(double seconds) const;
  QString message() const { return m_messages.current(); }

  static inline const QString emptyWindowsMessage =
      QStringLiteral("No overlay would show: every time window is empty. Set when each one appears.");

  Q_INVOKABLE void pickBaseVideo();
  Q_INVOKABLE void addOverlays();
  Q_INVOKABLE void startExport();
  QCoro::Task<> exportAndReport();
  // Stops the export: nothing is added to the library and the overlays stay.
  Q_INVOKABLE void cancelExport();
  Q_INVOKABLE void messageShown();

 signals:
  void exportingChanged();
  void textsChanged();
  void messageChanged();
  void progressChanged();

 private:
  void setProgress(const RunProgress& progress);
  void queueMessage(const QString& message);
  QCoro::Task<> reportingPickFailure(QCoro::Task<> picking);

  QPointer<WatermarkController> m_controller;
  RunProgress m_progress;
  MessageQueue m_messages;
};

}  // namespace kav
