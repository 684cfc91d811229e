#pragma once

#include "core/process_singleton.h"
#include "silence_state.h"
#include "shared/video_tools/sound_overview.h"
#include "shared/video_tools/video_tool_controller.h"

#include <QObject>
#include <QUrl>
#include <QVariantList>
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
  // The picked video's sound: read in the background once, then every setting re-shades at once.
  Q_PROPERTY(bool analysing READ analysing NOTIFY cutsChanged)
  Q_PROPERTY(double analysisProgress READ analysisProgress NOTIFY cutsChanged)
  Q_PROPERTY(bool hasWaveform READ hasWaveform NOTIFY cutsChanged)
  Q_PROPERTY(QList<float> waveform READ waveform NOTIFY cutsChanged)
  // Each stretch the settings would cut, and each one kept by a click: {from, to, kept} as
  // fractions of the length.
  Q_PROPERTY(QVariantList cutAreas READ cutAreas NOTIFY cutsChanged)
  Q_PROPERTY(QString cutSummaryText READ cutSummaryText NOTIFY cutsChanged)
  // The picked video for the preview player.
  Q_PROPERTY(QUrl previewSource READ previewSource NOTIFY stateChanged)

 public:
  explicit SilenceController(VideoToolServices services, QObject* parent = nullptr);

  static SilenceController* create(QQmlEngine*, QJSEngine*) { return ProcessSingleton<SilenceController>::forQml(); }

  // Clamped to 0 .. 1.
  Q_INVOKABLE void setSensitivity(double value);
  // The advanced settings, each kept within what the tool offers.
  Q_INVOKABLE void setThresholdDb(double value);
  Q_INVOKABLE void setMinSilenceMs(int value);
  Q_INVOKABLE void setMarginBeforeMs(int value);
  Q_INVOKABLE void setMarginAfterMs(int value);
  // A click on the waveform at `fraction` of the length: the silence there is kept, or cut again.
  Q_INVOKABLE void toggleCutAt(double fraction);
  // Writes the planned cuts as editor timelines (FCPXML and MLT) of the picked video into the
  // exports folder; gives the message to show.
  Q_INVOKABLE QString exportCuts();
  // Where the preview plays on from `milliseconds`: past the cut it falls in, else right there,
  // so the preview sounds as the result will.
  Q_INVOKABLE qint64 previewPositionAfter(qint64 milliseconds) const;
  QUrl previewSource() const;

  bool analysing() const { return m_analysing; }
  double analysisProgress() const { return m_analysisProgress; }
  bool hasWaveform() const { return m_overview.has_value(); }
  QList<float> waveform() const;
  QVariantList cutAreas() const;
  QString cutSummaryText() const;
  // The silences the settings find, minus those kept by a click; empty before the analysis.
  QList<SilentStretch> silencesToCut() const;
  QList<KeptRange> plannedRanges() const;
  // The analysis of `path` in hand (tests and the shots seed it).
  void setSoundOverview(const QString& path, SoundOverview overview);

 signals:
  void cutsChanged();

 protected:
  VideoToolRunRequest runRequest() const override;
  void videoPicked(const QString& path) override;

 private:
  QCoro::Task<> analyse(QString path);

  std::optional<SoundOverview> m_overview;
  QString m_overviewPath;
  bool m_analysing = false;
  double m_analysisProgress = 0.0;
  std::shared_ptr<std::atomic_bool> m_analysisCancel;
  // Starts of silences kept by a click, as the analysis found them.
  QList<double> m_keptSilences;
};

}  // namespace kav
