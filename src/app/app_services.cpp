#include "app/app_services.h"

#include "core/platform/app_directories.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"
#include "core/storage/box_store.h"

namespace kav {

QCoro::Task<QStringList> InstalledFilePicker::pickFiles(QStringList extensions, bool allowMultiple) {
  return ProcessSingleton<FilePicker>::instance()->pickFiles(std::move(extensions), allowMultiple);
}

AppServices::AppServices(const AppDirectories& directories)
    : directories(directories),
      filePicker([this] { return qmlEngine.data(); }),
      folderPicker([this] { return qmlEngine.data(); }),
      saveDialog([this] { return qmlEngine.data(); }, [&directories] { return directories.downloads(); }),
      videosFolder(directories),
      libraryStores([] {
        return std::unique_ptr<LocalExportStore>(
            BoxLocalExportStore::open(BoxStore::instance(), *appPreferences().store()));
      }) {}

QNetworkAccessManager& AppServices::network() {
  if (!m_network) m_network = std::make_unique<QNetworkAccessManager>();
  return *m_network;
}

}  // namespace kav
