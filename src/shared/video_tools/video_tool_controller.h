#pragma once

#include "tool_run.h"
#include "video_tool_selection.h"
#include "video_tool_support.h"
#include "video_engine/kavendum_video_engine.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <optional>

namespace kav {

// What the remove-silence and speed tools ask of the engine for one run.
struct VideoToolRunRequest {
  double noiseDb = 0.0;
  RemoveSilenceOptions options = {};
  // The library record's preset text.
  QString preset;
  // Looking for silence needs a sound track to look in.
  bool needsSound = false;
};

// The shared half of the remove-silence and speed controllers: picking the video and the
// replacement audio into the media store, reading the video's facts, the shared settings and
// the engine run into the library. The state itself lives in `VideoToolControllerOf`.
class VideoToolController : public QObject {
  Q_OBJECT

 public:
  QCoro::Task<> pickVideo();
  QCoro::Task<> pickNewAudio();
  Q_INVOKABLE void removeNewAudio();
  Q_INVOKABLE void setMuteAudio(bool value);
  // Snapped to the quarter steps the tools offer, 1 to 4.
  Q_INVOKABLE void setSpeed(double value);
  void setQuality(ExportQuality quality);
  // In the selector's order; other indexes are ignored.
  Q_INVOKABLE void setQualityIndex(int index);
  // Nothing without a video or while a run is going. Engine errors reach the caller; the state
  // is never changed. A cancelled run throws export_cancelled and adds nothing to the library.
  QCoro::Task<std::optional<ExportResult>> run();
  // Stops the run in progress at once; its settings stay for the next run.
  Q_INVOKABLE void cancel();
  // From the start of a run to its end, whichever view started it.
  bool isRunning() const { return m_run.isRunning(); }

  virtual const VideoToolSelection& selection() const = 0;
  virtual qint64 estimatedBytes() const = 0;

 signals:
  void stateChanged();
  void runningChanged();
  // The engine's progress of this tool's run, never another caller's.
  void runProgress(const kav::ExportProgress& event);

 protected:
  VideoToolController(VideoToolServices services, QObject* parent);
  const VideoToolServices& services() const { return m_services; }

  virtual void changeSelection(const VideoToolSelection::Patch& patch) = 0;
  // A new video, with its facts, is in the selection.
  virtual void videoPicked(const QString& path) { Q_UNUSED(path); }
  // Taken once, when a run starts.
  virtual VideoToolRunRequest runRequest() const = 0;

 private:
  QCoro::Task<std::optional<ExportResult>> runWith(VideoToolSelection selection, VideoToolRunRequest request);

  VideoToolServices m_services;
  LocalEditorMediaStore m_store;
  ToolRun m_run;
};

// Holds one tool's state record and publishes a whole new one on every change.
template <typename State>
class VideoToolControllerOf : public VideoToolController {
 public:
  const State& state() const { return m_state; }
  const VideoToolSelection& selection() const override { return m_state; }
  qint64 estimatedBytes() const override { return m_state.estimatedBytes(); }

 protected:
  using VideoToolController::VideoToolController;

  void publish(State next) {
    if (next == m_state) return;
    m_state = std::move(next);
    emit stateChanged();
  }
  void changeSelection(const VideoToolSelection::Patch& patch) override {
    State next = m_state;
    next.apply(patch);
    publish(std::move(next));
  }

  State m_state;
};

}  // namespace kav
