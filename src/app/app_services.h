#pragma once

#include "core/platform/clock.h"
#include "core/jobs/background_job_notifications.h"
#include "core/platform/desktop_notifications.h"
#include "core/platform/desktop_pickers.h"
#include "core/platform/save_file_dialog.h"
#include "core/platform/share_facility.h"
#include "core/platform/trash.h"
#include "core/platform/videos_folder_saver.h"
#include "features/editor/narration/narration_stopwatch.h"
#include "features/library/local_export_store.h"
#include "video_engine/ffmpeg/desktop_media_probe.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QQmlEngine>
#include <memory>

namespace kav {

class AppDirectories;

// Asks the picker installed process-wide at the moment of each pick, so a scripted picker put in
// place after start-up (end-to-end tests, the screenshot tool) serves the editor too.
class InstalledFilePicker final : public FilePicker {
 public:
  QCoro::Task<QStringList> pickFiles(QStringList extensions, bool allowMultiple) override;
};

// The real services of one start, each made once here and handed to every feature that uses
// it. Made by the composition root and kept as long as the process, like the process-wide
// objects that hold on to them.
class AppServices {
 public:
  explicit AppServices(const AppDirectories& directories);

  const AppDirectories& directories;
  SystemClock clock;
  // Measures recorded time, whatever the wall clock does meanwhile.
  SteadyClock stopwatchClock;
  // The root view's QML engine once it is loaded: the dialogs open in it.
  QPointer<QQmlEngine> qmlEngine;
  DesktopFilePicker filePicker;
  DesktopFolderPicker folderPicker;
  InstalledFilePicker installedFilePicker;
  DesktopSaveFileDialog saveDialog;
  DesktopShareFacility share;
  DesktopVideosFolderSaver videosFolder;
  DesktopTrash trash;
  DesktopMediaProbe mediaProbe;
  // The thumbnails' own: they stop all their runs at quit, which must not stop anyone else's.
  DesktopMediaProbe thumbnailProbe;
  // Finished exports and conversions, told to a user in another window.
  FreedesktopNotifier notifier;
  std::unique_ptr<BackgroundJobNotifications> jobNotifications;
  // Opens the library's store on its first use: the first screen does not need it.
  LocalExportStoreHolder libraryStores;

  // The one network access manager of the backend and promotions clients, made with the first
  // of them.
  QNetworkAccessManager& network();

 private:
  std::unique_ptr<QNetworkAccessManager> m_network;
};

}  // namespace kav
