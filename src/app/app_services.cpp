/*
 * Builds the desktop services that one start shares, leaving the library store and the network
 * manager until they are first used.
 */
#include "app/app_services.h"

#include "core/platform/app_directories.h"
#include "core/platform/url_opener.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"
#include "core/storage/box_store.h"

#include <QCoreApplication>
#include <QUrl>

namespace kav {

QCoro::Task<QStringList> InstalledFilePicker::pickFiles(QStringList extensions, bool allowMultiple) {
  return ProcessSingleton<FilePicker>::instance()->pickFiles(std::move(extensions), allowMultiple);
}

// The pickers and the save dialog get a function rather than the engine itself, because qmlEngine
// is still null here and is set when the root view loads. The directories are kept by reference
// and must outlive this object.
AppServices::AppServices(const AppDirectories& directories)
    : directories(directories),
      filePicker([this] { return qmlEngine.data(); }),
      folderPicker([this] { return qmlEngine.data(); }),
      saveDialog([this] { return qmlEngine.data(); }, [&directories] { return directories.downloads(); }),
      videosFolder(directories),
      notifier([](const QString& path) { showInFileManager(path); },
               [](const QString& path) { ProcessSingleton<UrlOpener>::instance()->openUrl(QUrl::fromLocalFile(path)); }),
      libraryStores([] {
        // Runs on the library's first use, so the application preferences must be bound by then.
        return std::unique_ptr<LocalExportStore>(
            BoxLocalExportStore::open(BoxStore::instance(), *appPreferences().store()));
      }) {
  // These services are never destroyed, so their helper runs would outlive a quit.
  if (QCoreApplication* application = QCoreApplication::instance())
    QObject::connect(application, &QCoreApplication::aboutToQuit, application, [this] {
      mediaProbe.cancelAll();
      thumbnailProbe.cancelAll();
    });
}

// Later calls return the same manager, which this object owns, so callers must not delete it.
QNetworkAccessManager& AppServices::network() {
  if (!m_network) m_network = std::make_unique<QNetworkAccessManager>();
  return *m_network;
}

}  // namespace kav
