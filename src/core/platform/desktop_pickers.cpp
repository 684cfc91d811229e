#include "core/platform/desktop_pickers.h"

#include "core/platform/dialog_outcome.h"
#include "core/platform/dialog_window.h"
#include "core/platform/picker_folders.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QSettings>
#include <QUrl>

namespace kav {
namespace {

// The application's own preference store (the one start-up opens), so remembered folders
// outlive the process.
PickerFolders& pickerFolders() {
  static QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kavendum"),
                         QStringLiteral("Kavendum"));
  static PickerFolders folders(store);
  return folders;
}

}  // namespace

DesktopFilePicker::DesktopFilePicker(std::function<QQmlEngine*()> engine) : m_engine(std::move(engine)) {}

QCoro::Task<QStringList> DesktopFilePicker::pickFiles(QStringList extensions, bool allowMultiple) {
  QPointer<QObject> dialog = createWindowDialog(
      m_engine,
      allowMultiple ? "import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.OpenFiles }"
                    : "import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.OpenFile }");
  if (!dialog) co_return QStringList();
  const PickerKind kind = pickerKindFor(extensions);
  dialog->setProperty("currentFolder", QUrl::fromLocalFile(pickerFolders().startFolder(kind)));
  if (!extensions.isEmpty()) {
    QStringList patterns;
    for (const QString& extension : extensions) patterns << QStringLiteral("*.") + extension;
    dialog->setProperty("nameFilters", QStringList{QStringLiteral("Files (%1)").arg(patterns.join(u' '))});
  }

  DialogOutcome outcome;
  QObject::connect(dialog, SIGNAL(accepted()), &outcome, SLOT(accept()));
  QObject::connect(dialog, SIGNAL(rejected()), &outcome, SLOT(reject()));
  QMetaObject::invokeMethod(dialog, "open");
  const bool accepted = co_await qCoro(&outcome, &DialogOutcome::finished);
  if (!dialog) co_return QStringList();
  const QList<QUrl> chosen = dialog->property("selectedFiles").value<QList<QUrl>>();
  dialog->deleteLater();
  QStringList paths;
  if (!accepted) co_return paths;
  for (const QUrl& url : chosen)
    if (url.isLocalFile()) paths << url.toLocalFile();
  if (!paths.isEmpty()) pickerFolders().remember(kind, paths.first());
  co_return paths;
}

DesktopFolderPicker::DesktopFolderPicker(std::function<QQmlEngine*()> engine) : m_engine(std::move(engine)) {}

QCoro::Task<QString> DesktopFolderPicker::pickFolder() {
  QPointer<QObject> dialog = createWindowDialog(m_engine, "import QtQuick.Dialogs\nFolderDialog {}");
  if (!dialog) co_return QString();
  dialog->setProperty("currentFolder", QUrl::fromLocalFile(pickerFolders().startFolder(PickerKind::photos)));

  DialogOutcome outcome;
  QObject::connect(dialog, SIGNAL(accepted()), &outcome, SLOT(accept()));
  QObject::connect(dialog, SIGNAL(rejected()), &outcome, SLOT(reject()));
  QMetaObject::invokeMethod(dialog, "open");
  const bool accepted = co_await qCoro(&outcome, &DialogOutcome::finished);
  if (!dialog) co_return QString();
  const QUrl chosen = dialog->property("selectedFolder").toUrl();
  dialog->deleteLater();
  if (!accepted || !chosen.isLocalFile()) co_return QString();
  pickerFolders().remember(PickerKind::photos, chosen.toLocalFile(), true);
  co_return chosen.toLocalFile();
}

}  // namespace kav
