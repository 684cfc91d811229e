/*
 * Connects QML drop targets to PendingFileDrop. offer() clears the message of the previous drop
 * before staging the URLs, the notifier fills both message fields, and withdraw() hands back what
 * this drop skipped.
 */
#include "core/widgets/file_drop_stage.h"

#include "core/platform/file_drop.h"

#include <algorithm>
#include <utility>

namespace kav {

FileDropStage::FileDropStage(QObject* parent) : QObject(parent) {
  PendingFileDrop::setSkippedNotifier([this](const QString& message) {
    m_lastSkipped = message;
    m_dropSkipped = message;
    emit skipped(message);
  });
}

FileDropStage* FileDropStage::instance() {
  static auto* stage = new FileDropStage(nullptr);
  return stage;
}

FileDropStage* FileDropStage::create(QQmlEngine*, QJSEngine*) {
  FileDropStage* stage = instance();
  // The static instance must outlive any engine, so the QML engine is kept from deleting it.
  QJSEngine::setObjectOwnership(stage, QJSEngine::CppOwnership);
  return stage;
}

void FileDropStage::offer(const QList<QUrl>& urls) {
  m_dropSkipped.clear();
  PendingFileDrop::offer(urls);
}

QString FileDropStage::withdraw() {
  PendingFileDrop::withdraw();
  // Empties the per-drop text while returning it; m_lastSkipped keeps its copy for the property.
  return std::exchange(m_dropSkipped, QString());
}

bool FileDropStage::carriesFiles(const QList<QUrl>& urls) {
  return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

}  // namespace kav

#include "moc_file_drop_stage.cpp"
