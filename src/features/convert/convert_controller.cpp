/*
 * Holds the images to convert with their format and target folder, and runs the conversion on a
 * worker thread. Edits build a changed copy of the state and hand it to publish, which signals
 * only a real difference. A run starts a batch, awaits its future and returns the result;
 * meanwhile the worker reports each ended image through a queued call to imageEnded, and cancel
 * raises a flag the worker reads. Coroutines that touch the controller after a wait hold a
 * QPointer to it, because it may be destroyed in between.
 */
#include "convert_controller.h"

#include "core/platform/file_drop.h"
#include "convert_naming.h"

#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace kav {

const QStringList ConvertController::kImageExtensions = {
    QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("jpg"),  QStringLiteral("jpeg"),
    QStringLiteral("png"),  QStringLiteral("webp"), QStringLiteral("bmp"),  QStringLiteral("tif"),
    QStringLiteral("tiff"), QStringLiteral("gif")};

ConvertController::ConvertController(FilePicker& filePicker, FolderPicker& folderPicker,
                                     const AppDirectories& directories, const Clock& clock, QObject* parent)
    : QObject(parent),
      m_filePicker(filePicker),
      m_folderPicker(folderPicker),
      m_directories(directories),
      m_clock(clock) {}

void ConvertController::publish(ConvertState next) {
  if (next == m_state) return;
  m_state = std::move(next);
  emit stateChanged();
}

QCoro::Task<> ConvertController::pickImages() {
  QPointer<ConvertController> self(this);
  const QStringList picked = co_await pickFilesOrDrop(m_filePicker, kImageExtensions, true);
  if (!self) co_return;
  addPaths(picked);
}

// Keeps the order in which paths were first added and skips empty ones. Duplicates are found by
// exact text, so two spellings of one file count as two images.
void ConvertController::addPaths(const QStringList& picked) {
  QStringList paths = m_state.paths;
  for (const QString& path : picked)
    if (!path.isEmpty() && !paths.contains(path)) paths.append(path);
  publish(m_state.copyWith({.paths = paths}));
}

void ConvertController::removeAt(int index) {
  if (index < 0 || index >= m_state.paths.size()) return;
  QStringList paths = m_state.paths;
  paths.removeAt(index);
  publish(m_state.copyWith({.paths = paths}));
}

// Resets the format and the chosen output folder along with the list, since the whole state is
// replaced.
void ConvertController::clear() { publish(ConvertState{}); }

void ConvertController::setFormat(ConvertFormat format) { publish(m_state.copyWith({.format = format})); }

// An index that matches neither format is ignored and the current one stays.
void ConvertController::setFormatIndex(int index) {
  if (index == static_cast<int>(ConvertFormat::jpeg)) setFormat(ConvertFormat::jpeg);
  else if (index == static_cast<int>(ConvertFormat::png)) setFormat(ConvertFormat::png);
}

QCoro::Task<> ConvertController::pickOutputFolder() {
  QPointer<ConvertController> self(this);
  const QString folder = co_await m_folderPicker.pickFolder();
  if (!self) co_return;
  setOutputFolder(folder);
}

void ConvertController::setOutputFolder(const QString& folder) {
  // An empty path leaves the earlier choice in place; dropping it takes clearOutputFolder.
  if (folder.isEmpty()) return;
  publish(m_state.copyWith({.outputDir = folder, .outputDirName = folderDisplayName(folder)}));
}

void ConvertController::clearOutputFolder() { publish(m_state.copyWith({.clearOutputDir = true})); }

// Asking has a side effect: defaultConvertOutputDir creates the folder when it is missing, which
// is disk work and so runs on a worker.
QCoro::Task<QString> ConvertController::desktopOutputDir() {
  QFuture<QString> folder = startFindingDefaultFolder();
  co_return co_await folder;
}

// The futures are made outside the coroutines: GCC 12 destroys aggregates built inside a
// coroutine body twice.
QFuture<QString> ConvertController::startFindingDefaultFolder() const {
  // The worker gets the address of the directories object instead of the controller, so it can go
  // on after the controller is destroyed; the directories must outlive it.
  const AppDirectories* directories = &m_directories;
  return QtConcurrent::run([directories] { return defaultConvertOutputDir(*directories); });
}

QFuture<ConvertResult> ConvertController::startBatch() {
  // The job is a copy: edits made while the batch runs belong to the next run.
  ConvertJob job{.paths = m_state.paths, .format = m_state.format, .outputDir = m_state.outputDir};
  const AppDirectories* directories = &m_directories;
  const Clock* clock = &m_clock;
  // Each batch gets a flag of its own, so a cancel cannot leak into the next run. The worker
  // shares ownership, which keeps the flag alive even when run resets m_cancelFlag or the
  // controller goes away.
  m_cancelFlag = std::make_shared<std::atomic_bool>(false);
  std::shared_ptr<std::atomic_bool> flag = m_cancelFlag;
  QPointer<ConvertController> self(this);
  return QtConcurrent::run([job = std::move(job), directories, clock, flag, self] {
    const ConvertCancelCheck cancelled = [flag] { return flag->load(); };
    // Told on the UI thread, where the controller lives.
    const ConvertImageEnded ended = [self](int done, int total) {
      if (!self) return;
      QMetaObject::invokeMethod(self.data(), [self, done, total] { if (self) self->imageEnded(done, total); },
                                Qt::QueuedConnection);
    };
    return runConvertJob(job, *directories, *clock, cancelled, ended);
  });
}

void ConvertController::imageEnded(int ended, int total) {
  // A report delivered after run has reset the flag is dropped, so the cleared progress stays
  // cleared.
  if (!m_cancelFlag || total <= 0) return;
  const double share = double(ended) / total;
  // With 3 of 12 images ended the share is 0.25; the elapsed milliseconds are passed on as
  // seconds.
  const RunProgress next{share, m_timeLeft.update(share, m_batchClock.elapsed() / 1000.0)};
  if (next == m_progress) return;
  m_progress = next;
  emit progressChanged();
}

// The flag is read between images, so the one in progress is still finished and counted; the rest
// come back in notDonePaths. Without a batch this does nothing.
void ConvertController::cancel() {
  if (m_cancelFlag) m_cancelFlag->store(true);
}

QCoro::Task<ConvertResult> ConvertController::run() {
  // An empty list or a second call during a run gives an empty result at once and leaves the
  // current batch alone.
  if (!m_state.hasImages() || isRunning()) co_return ConvertResult();
  QPointer<ConvertController> self(this);
  m_timeLeft.reset();
  m_batchClock.start();
  m_timeLeft.start(0.0);
  m_progress = RunProgress{0.0, std::nullopt};
  emit progressChanged();
  // startBatch comes before runningChanged, so a listener that cancels at once already finds this
  // batch's flag.
  QFuture<ConvertResult> batch = startBatch();
  emit runningChanged();
  const ConvertResult result = co_await batch;
  // The result lives in the coroutine, so the caller still gets it when the controller is gone;
  // only the clean-up is skipped. Flag and progress are cleared before the signals, so listeners
  // read the idle values.
  if (self) {
    self->m_cancelFlag.reset();
    self->m_progress = {};
    emit self->progressChanged();
    emit self->runningChanged();
  }
  co_return result;
}

}  // namespace kav

#include "moc_convert_controller.cpp"
