#pragma once

#include "shared/video_tools/tool_run.h"
#include "loop_images_state.h"
#include "video_engine/progress_text.h"
#include "video_engine/progress_tracker.h"

#include <QElapsedTimer>
#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>

namespace kav {

class Clock;
class FilePicker;
class VideoLibrary;
class KavendumVideoEngine;
struct ExportProgress;

// How far a running batch has come: the image being rendered and the whole batch.
struct LoopBatchProgress {
  QString itemId;
  RunProgress item;
  RunProgress batch;
  friend bool operator==(const LoopBatchProgress&, const LoopBatchProgress&) = default;
};

// The loop-images batch: every image rendered into its own video, one after the other, each
// kept in the library. One instance for the process; its state outlives the tab's view.
class LoopImagesController : public QObject {
  Q_OBJECT

 public:
  // All services must outlive the controller.
  LoopImagesController(KavendumVideoEngine& engine, VideoLibrary& library, FilePicker& picker,
                       const Clock& clock, QObject* parent = nullptr);

  const LoopImagesState& state() const { return m_state; }

  void addPaths(const QStringList& paths);
  // Asks for images (several at once) and adds the picked ones; a cancelled pick adds nothing.
  QCoro::Task<> pickImages();
  void setSize(const QString& id);
  void setDuration(int seconds);
  void setResizeMode(ResizeMode mode);
  void setExportQuality(ExportQuality quality);
  // Ignored while running.
  void clear();
  void remove(const QString& id);
  // Renders every item not yet done; a failed item is marked and the batch goes on.
  QCoro::Task<> convertAll();
  // Stops the batch at once: the images already rendered stay done, the rest are not done.
  void cancel();

  const LoopBatchProgress& progress() const { return m_progress; }

 signals:
  void stateChanged();
  void progressChanged();

 private:
  void publish(LoopImagesState next);
  void patchItem(const QString& id, const std::function<LoopItem(const LoopItem&)>& change);
  void onEngineProgress(const ExportProgress& event);
  void setItemShare(double share);
  void markUnfinishedNotDone();

  KavendumVideoEngine& m_engine;
  FilePicker& m_picker;
  const Clock& m_clock;
  LoopImagesState m_state;
  // The batch's engine operation, cancel and library records.
  ToolRun m_run;
  // The batch in hand: how many images it renders and how many of them have ended.
  int m_batchCount = 0;
  int m_batchEnded = 0;
  bool m_itemBegun = false;
  LoopBatchProgress m_progress;
  TimeLeftEstimator m_timeLeft;
  QElapsedTimer m_batchClock;
};

}  // namespace kav
