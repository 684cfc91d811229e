#pragma once

#include "convert_batch.h"
#include "convert_result.h"
#include "convert_state.h"
#include "core/platform/app_directories.h"
#include "core/platform/clock.h"
#include "core/platform/file_picker.h"
#include "core/platform/folder_picker.h"
#include "core/process_singleton.h"
#include "video_engine/progress_text.h"
#include "video_engine/progress_tracker.h"

#include <QElapsedTimer>
#include <atomic>
#include <memory>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace kav {

// The image convert tool: which images, which format, which folder, and the batch run.
// One instance for the process; its state outlives the tab's view.
class ConvertController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(kav::ConvertState state READ state NOTIFY stateChanged)

 public:
  // The extensions the image picker offers, in the order it offers them.
  static const QStringList kImageExtensions;

  ConvertController(FilePicker& filePicker, FolderPicker& folderPicker, const AppDirectories& directories,
                    const Clock& clock, QObject* parent = nullptr);

  static ConvertController* create(QQmlEngine*, QJSEngine*) { return ProcessSingleton<ConvertController>::forQml(); }

  const ConvertState& state() const { return m_state; }

  // Appends the picked images that are not in the list yet, in picking order.
  QCoro::Task<> pickImages();
  Q_INVOKABLE void removeAt(int index);
  // Back to no images, JPEG and the default folder.
  Q_INVOKABLE void clear();
  void setFormat(ConvertFormat format);
  // 0 = JPEG, 1 = PNG, as the selector lists them; anything else is ignored.
  Q_INVOKABLE void setFormatIndex(int index);
  QCoro::Task<> pickOutputFolder();
  // A non-empty folder becomes the output folder, shown by its last segment.
  void setOutputFolder(const QString& folder);
  Q_INVOKABLE void clearOutputFolder();
  // Finds (and creates) the default output folder, off the UI thread.
  QCoro::Task<QString> desktopOutputDir();
  // Converts every image; decoding and encoding happen on a worker thread. Nothing while a batch
  // is running already.
  QCoro::Task<ConvertResult> run();
  // From the start of a batch to its end, whichever view started it.
  bool isRunning() const { return m_cancelFlag != nullptr; }
  // Stops the batch after the image in hand: converted images stay, the rest are not done.
  Q_INVOKABLE void cancel();
  // The running batch's share of images ended, with the time left.
  const RunProgress& progress() const { return m_progress; }

  // Appends paths that are not in the list yet, dropping repeats within the given list too.
  void addPaths(const QStringList& picked);

 signals:
  void stateChanged();
  void progressChanged();
  void runningChanged();

 private:
  void publish(ConvertState next);
  QFuture<QString> startFindingDefaultFolder() const;
  QFuture<ConvertResult> startBatch();
  void imageEnded(int ended, int total);

  FilePicker& m_filePicker;
  FolderPicker& m_folderPicker;
  const AppDirectories& m_directories;
  const Clock& m_clock;
  ConvertState m_state;
  // Shared with the worker of the batch in hand.
  std::shared_ptr<std::atomic_bool> m_cancelFlag;
  RunProgress m_progress;
  TimeLeftEstimator m_timeLeft;
  QElapsedTimer m_batchClock;
};

}  // namespace kav
