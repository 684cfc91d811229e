#pragma once

#include "core/platform/clock.h"
#include "core/process_singleton.h"
#include "shared/video_library/video_library.h"
#include "export_services.h"
#include "export_state.h"
#include "video_engine/kavendum_video_engine.h"
#include "video_engine/progress_tracker.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <stdexcept>

class QQmlEngine;
class QJSEngine;

namespace kav {

// Thrown by start() for a project that has nothing to export; the state stays as it was.
class ExportRejected : public std::runtime_error {
 public:
  explicit ExportRejected(const QString& message)
      : std::runtime_error(message.toStdString()), m_message(message) {}
  const QString& message() const { return m_message; }

 private:
  QString m_message;
};

// Runs one export of the editor project at a time: prepare, render the slideshow, style it when
// an effect or transition is chosen, record it in the library and tell the backend.
class ExportController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(kav::ExportState state READ state NOTIFY stateChanged)

 public:
  static inline const QString emptyProjectMessage = QStringLiteral("Select media before exporting.");
  static inline const QString alreadyRunningMessage = QStringLiteral("An export is already running.");

  ExportController(ExportProjectSource& projects, KavendumVideoEngine& engine, VideoLibrary& library,
                   ExportReporter& reporter, const Clock& clock, BackgroundJobFeed* jobFeed = nullptr,
                   QObject* parent = nullptr);

  static ExportController* instance() { return ProcessSingleton<ExportController>::instance(); }
  static ExportController* create(QQmlEngine*, QJSEngine*) { return ProcessSingleton<ExportController>::forQml(); }

  const ExportState& state() const { return m_state; }

  // Throws ExportRejected at once for a project without media or while another export runs. A
  // failure of the export itself
  // ends in the failed state; only a failure to record the result propagates.
  QCoro::Task<> start(EditorState project);
  QCoro::Task<> cancel();

  // For the progress screen: starts an export of the editor's current project without waiting
  // for it. False when the project has nothing to export.
  Q_INVOKABLE bool startCurrentProject();
  Q_INVOKABLE QCoro::QmlTask cancelFromQml() { return cancel(); }

 signals:
  void stateChanged();
  // Every change with the state it replaced, for observers that react to transitions.
  void stateReplaced(const kav::ExportState& previous, const kav::ExportState& next);

 private:
  void publish(ExportState next);
  QCoro::Task<std::pair<EditorState, ExportResult>> runExportJob(EditorState project);
  // The engine's share of the pass in hand, placed within the whole export.
  void onEngineProgress(const ExportProgress& event);
  void beginPass(double start, double span, bool onlyPass);

  ExportProjectSource& m_projects;
  KavendumVideoEngine& m_engine;
  VideoLibrary& m_library;
  ExportReporter& m_reporter;
  const Clock& m_clock;
  QPointer<BackgroundJobFeed> m_jobFeed;
  ExportState m_state;
  bool m_cancelRequested = false;

  // The slideshow and the styling pass each take a part of the bar.
  struct Pass {
    double start = 0.0;
    double span = 1.0;
    // With one pass the engine's own estimate stands; with two it is worked out here.
    bool only = true;
    // Events of the previous pass may still be queued; a pass's own begin with its first step.
    bool begun = false;
  };
  std::optional<Pass> m_pass;
  TimeLeftEstimator m_timeLeft;
  QElapsedTimer m_runClock;
};

}  // namespace kav
