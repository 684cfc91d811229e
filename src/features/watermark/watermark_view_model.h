#pragma once

#include "shared/video_tools/tool_run_view.h"
#include "watermark_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace kav {

// What the watermark view keeps for itself beside its export's progress and messages: the texts
// built from the state. The exporting flag is the controller's.
class WatermarkViewModel : public ToolRunView {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool exporting READ exporting NOTIFY exportingChanged)
  Q_PROPERTY(QString baseInfoText READ baseInfoText NOTIFY textsChanged)
  Q_PROPERTY(QString outputLine READ outputLine NOTIFY textsChanged)
  Q_PROPERTY(double windowMaximum READ windowMaximum NOTIFY textsChanged)
  Q_PROPERTY(double windowStep READ windowStep NOTIFY textsChanged)

 public:
  explicit WatermarkViewModel(QObject* parent = nullptr, WatermarkController* controller = nullptr);

  // The tool's export, whichever view started it.
  bool exporting() const;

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

  static inline const QString emptyWindowsMessage =
      QStringLiteral("No overlay would show: every time window is empty. Set when each one appears.");

  Q_INVOKABLE void pickBaseVideo();
  Q_INVOKABLE void addOverlays();
  Q_INVOKABLE void startExport();
  QCoro::Task<> exportAndReport();
  // Stops the export: nothing is added to the library and the overlays stay.
  Q_INVOKABLE void cancelExport();

 signals:
  void exportingChanged();
  void textsChanged();

 private:
  QPointer<WatermarkController> m_controller;
};

}  // namespace kav
