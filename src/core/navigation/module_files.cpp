/*
 * Gives QML the URL of a module's file, or an empty string when the file doesn't exist, through
 * one static object that the QML engine must not delete.
 */
#include "module_files.h"

#include "route_table.h"

namespace kav {

ModuleFiles* ModuleFiles::create(QQmlEngine*, QJSEngine*) {
  static ModuleFiles* files = new ModuleFiles;
  QJSEngine::setObjectOwnership(files, QJSEngine::CppOwnership);
  return files;
}

QString ModuleFiles::promotionsSlotUrl() const {
  return routes::existingResourceUrl(QLatin1String(routes::kModulePrefix) +
                                     QLatin1String("Promotions/qml/AdSlotWidget.qml"));
}

QString ModuleFiles::existingUrl(const QString& url) const { return routes::existingResourceUrl(url); }

}  // namespace kav

#include "moc_module_files.cpp"
