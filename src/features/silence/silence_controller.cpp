/*
 * Finds the silent stretches of a picked video, lets clicks exempt single ones, and turns the rest
 * into shading, a preview that skips cuts, a summary, editor timelines and a run request. The
 * sound is read once per pick into m_overview; cuts are worked out from it and the current
 * settings on each call, so a changed setting needs only cutsChanged. Picking a video cancels the
 * former reading through its shared flag and drops its results. Until an overview exists, the cut
 * queries give empty results.
 */
#include "silence_controller.h"

#include "core/platform/app_directories.h"
#include "core/platform/paths.h"
#include "video_engine/cut_timeline.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace kav {

SilenceController::SilenceController(VideoToolServices services, QObject* parent)
    : VideoToolControllerOf<SilenceState>(services, parent) {
  // Every setting that moves a cut re-shades from the analysis in hand.
  connect(this, &VideoToolController::stateChanged, this, &SilenceController::cutsChanged);
}

void SilenceController::videoPicked(const QString& path) {
  // Each reading has its own flag. Setting the old one makes that coroutine and its queued
  // progress calls give up, while analyse() creates a fresh one for the new path.
  if (m_analysisCancel) m_analysisCancel->store(true);
  m_overview.reset();
  m_overviewPath.clear();
  m_keptSilences.clear();
  analyse(path);
}

QCoro::Task<> SilenceController::analyse(QString path) {
  QPointer<SilenceController> self(this);
  auto cancelled = std::make_shared<std::atomic_bool>(false);
  m_analysisCancel = cancelled;
  m_analysing = true;
  m_analysisProgress = 0.0;
  emit cutsChanged();
  auto reading = readSoundOverview(path, cancelled, [self, cancelled](double seconds) {
    // Queued delivery runs the lambda later from the controller's event loop, so destruction and
    // cancellation are checked at that moment, not when the progress was reported.
    QMetaObject::invokeMethod(
        self,
        [self, cancelled, seconds] {
          if (!self || cancelled->load()) return;
          const int length = self->m_state.sourceDurationSeconds;
          // With a length of 200 s, 50 s read gives 0.25. The cap is needed because the length is
          // in whole seconds and the reading may run slightly past it.
          self->m_analysisProgress = length > 0 ? std::min(1.0, seconds / length) : 0.0;
          emit self->cutsChanged();
        },
        Qt::QueuedConnection);
  });
  std::optional<SoundOverview> overview = co_await reading;
  // After a newer pick, m_analysing and m_overview belong to the newer run, so a late result must
  // not touch them.
  if (!self || cancelled->load()) co_return;
  m_analysing = false;
  if (overview) setSoundOverview(path, std::move(*overview));
  else emit cutsChanged();
}

void SilenceController::setSoundOverview(const QString& path, SoundOverview overview) {
  m_overviewPath = path;
  m_overview = std::move(overview);
  m_analysing = false;
  emit cutsChanged();
}

QList<float> SilenceController::waveform() const { return m_overview ? m_overview->bars(240) : QList<float>{}; }

QList<SilentStretch> SilenceController::silencesToCut() const {
  if (!m_overview) return {};
  QList<SilentStretch> silences = m_overview->silences(m_state.noiseDb(), m_state.minSilenceMs);
  // Kept silences are matched by their exact start, so an entry applies only while the current
  // settings yield a silence with that same start.
  silences.removeIf([this](const SilentStretch& silence) { return m_keptSilences.contains(silence.start); });
  return silences;
}

QList<KeptRange> SilenceController::plannedRanges() const {
  if (!m_overview) return {};
  return rangesBetweenSilences(silencesToCut(), m_overview->durationSeconds(), m_state.margins());
}

QVariantList SilenceController::cutAreas() const {
  QVariantList areas;
  if (!m_overview || !(m_overview->durationSeconds() > 0)) return areas;
  const double length = m_overview->durationSeconds();
  const auto area = [length](double from, double to, bool kept) {
    return QVariantMap{{QStringLiteral("from"), from / length}, {QStringLiteral("to"), to / length},
                       {QStringLiteral("kept"), kept}};
  };
  // Cuts come from the planned ranges and so take the margins into account, while kept areas span
  // the whole silence. In a 60 s video a cut from 30 s to 45 s becomes 0.5 to 0.75.
  for (const SilentStretch& cut : cutStretches(plannedRanges(), length)) areas << area(cut.start, cut.end, false);
  for (const SilentStretch& silence : m_overview->silences(m_state.noiseDb(), m_state.minSilenceMs))
    if (m_keptSilences.contains(silence.start)) areas << area(silence.start, silence.end, true);
  return areas;
}

QString SilenceController::cutSummaryText() const {
  if (!m_overview) return {};
  return cutSummary(plannedRanges(), m_overview->durationSeconds());
}

QString SilenceController::exportCuts() {
  if (!m_overview || !m_state.videoPath) return QStringLiteral("Pick a video first.");
  const QString folder = paths::join(services().directories.documents(), QStringLiteral("Kavendum Exports"));
  if (!QDir().mkpath(folder)) return QStringLiteral("Could not create %1.").arg(folder);
  // Only the last suffix is dropped: "my.clip.mp4" gives "my.clip cuts".
  const QString name = QFileInfo(m_state.videoNameText()).completeBaseName() + QStringLiteral(" cuts");
  const TimelineSource source{.path = *m_state.videoPath,
                              .width = m_state.sourceWidth > 0 ? m_state.sourceWidth : 1920,
                              .height = m_state.sourceHeight > 0 ? m_state.sourceHeight : 1080,
                              .durationSeconds = m_overview->durationSeconds(),
                              .hasSound = true};
  for (const QString& extension : {QStringLiteral(".fcpxml"), QStringLiteral(".mlt")}) {
    const QString path = paths::join(folder, name + extension);
    // QSaveFile replaces the target only at commit(), so a failed write leaves an earlier export
    // intact. The two formats are saved one after the other; if the second fails, the first stays.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(timelineFor(path, source, plannedRanges()).toUtf8()) < 0 ||
        !file.commit())
      return QStringLiteral("Could not write %1.").arg(path);
  }
  return QStringLiteral("Cuts saved in Kavendum Exports: %1.fcpxml (Final Cut, Resolve) and %1.mlt (Shotcut, Kdenlive)").arg(name);
}

QUrl SilenceController::previewSource() const {
  return m_state.videoPath ? QUrl::fromLocalFile(*m_state.videoPath) : QUrl();
}

// With a cut from 2.0 s to 3.5 s, 2400 gives 3500, while 3496 comes back unchanged because the
// last 5 ms are not skipped. That keeps a player landing just short of the end from being sent
// there again.
qint64 SilenceController::previewPositionAfter(qint64 milliseconds) const {
  if (!m_overview) return milliseconds;
  const double at = milliseconds / 1000.0;
  for (const SilentStretch& cut : cutStretches(plannedRanges(), m_overview->durationSeconds()))
    // A player reports its position a little late; landing on a cut's last few milliseconds
    // still counts as inside.
    if (at >= cut.start && at < cut.end - 0.005) return std::llround(cut.end * 1000.0);
  return milliseconds;
}

void SilenceController::toggleCutAt(double fraction) {
  if (!m_overview) return;
  const double at = fraction * m_overview->durationSeconds();
  for (const SilentStretch& silence : m_overview->silences(m_state.noiseDb(), m_state.minSilenceMs)) {
    if (at < silence.start || at > silence.end) continue;
    // removeOne() tells whether the start was listed: if so, the silence is cut again, otherwise
    // it becomes kept.
    if (!m_keptSilences.removeOne(silence.start)) m_keptSilences << silence.start;
    emit cutsChanged();
    return;
  }
}

void SilenceController::setSensitivity(double value) {
  // NaN counts as the lowest level rather than reaching the engine.
  const double clamped = value >= 0.0 ? std::min(value, 1.0) : 0.0;
  publish(m_state.copyWith({.sensitivity = clamped}));
}

void SilenceController::setThresholdDb(double value) {
  // NaN fails the comparison and becomes -60; a value of 3 becomes -5.
  publish(m_state.copyWith({.thresholdDb = value >= -60.0 ? std::min(value, -5.0) : -60.0}));
}

void SilenceController::setMinSilenceMs(int value) { publish(m_state.copyWith({.minSilenceMs = std::clamp(value, 100, 5000)})); }

void SilenceController::setMarginBeforeMs(int value) {
  publish(m_state.copyWith({.marginBeforeMs = std::clamp(value, 0, 1000)}));
}

void SilenceController::setMarginAfterMs(int value) { publish(m_state.copyWith({.marginAfterMs = std::clamp(value, 0, 1000)})); }

VideoToolRunRequest SilenceController::runRequest() const {
  return {.noiseDb = m_state.noiseDb(),
          .options = {.minSilenceMs = m_state.minSilenceMs,
                      .paddingMs = m_state.marginBeforeMs,
                      .paddingBeforeMs = m_state.marginBeforeMs,
                      .paddingAfterMs = m_state.marginAfterMs,
                      // Cuts kept by a click change the ranges; otherwise the engine's analysis decides.
                      .keptRanges = m_keptSilences.isEmpty() || !m_overview
                                        ? std::nullopt
                                        : std::optional<QList<KeptRange>>(plannedRanges())},
          .preset = QStringLiteral("Silence cut \u00b7 ") + exportQualityLabel(m_state.quality),
          .needsSound = true};
}

}  // namespace kav

#include "moc_silence_controller.cpp"
