/*
 * Lets the user pick files or a folder through coroutines that suspend while the dialog is open
 * and give an empty result when it is cancelled. Both pickers use a widget dialog when the
 * application object is a QApplication; otherwise they create a Qt Quick dialog from inline QML
 * with the engine callback. Either way the dialog opens in the start folder for its kind, and an
 * accepted local choice is handed back to the shared folder store.
 */
#include "core/platform/desktop_pickers.h"

#include "core/platform/dialog_outcome.h"
#include "core/platform/dialog_window.h"
#include "core/platform/file_drop.h"
#include "core/platform/picker_folders.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QFileDialog>
#include <QGridLayout>
#include <QPushButton>
#include <QWindow>
#include <QPointer>
#include <QSettings>
#include <QUrl>

namespace kav {
namespace {

// The application's own preference store (the one start-up opens), so remembered folders
// outlive the process.
PickerFolders& pickerFolders() {
  // Declared before the folders object built on it, so it is also destroyed after it.
  static QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kavendum"),
                         QStringLiteral("Kavendum"));
  static PickerFolders folders(store);
  return folders;
}

// With widgets, Qt Widgets' dialog: the desktop's own (portal, GTK) where the platform theme has
// one, else Qt's, which unlike Qt Quick's picks many files at once.
bool widgetDialogsAvailable() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// The extensions jpg and png give "Files (*.jpg *.png)". An empty list gives an empty string, and
// the callers then set no filter.
QString nameFilterFor(const QStringList& extensions) {
  if (extensions.isEmpty()) return {};
  QStringList patterns;
  for (const QString& extension : extensions) patterns << QStringLiteral("*.") + extension;
  return QStringLiteral("Files (%1)").arg(patterns.join(u' '));
}

QFileDialog* makeWidgetDialog(const QString& title, const QString& folder, QFileDialog::FileMode mode) {
  auto* dialog = new QFileDialog(nullptr, title, folder);
  dialog->setFileMode(mode);
  dialog->setWindowModality(Qt::ApplicationModal);
  if (QWindow* parent = dialogParentWindow()) {
    // Asking for the id forces the native window into existence; before that windowHandle() is
    // null and the transient parent could not be set.
    dialog->winId();
    if (QWindow* handle = dialog->windowHandle()) handle->setTransientParent(parent);
  }
  return dialog;
}

// Qt's own dialog gets a button that takes the whole folder shown; the desktop's dialogs have
// no place for one.
void offerWholeFolder(QFileDialog* dialog) {
  auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
  if (!grid) return;
  auto* button = new QPushButton(QObject::tr("Add this whole folder"), dialog);
  button->setObjectName(QStringLiteral("addWholeFolderButton"));
  button->setAccessibleName(button->text());
  // rowCount() is one past the last row, so the button lands in a new row below the existing ones,
  // across all columns.
  grid->addWidget(button, grid->rowCount(), 0, 1, grid->columnCount(), Qt::AlignLeft);
  QObject::connect(button, &QPushButton::clicked, dialog, [dialog] {
    // The property carries the folder to pickWithWidgets(), which reads it after the dialog
    // finishes; when it is unset the normal selection is used.
    dialog->setProperty("pickedFolder", dialog->directory().absolutePath());
    // Finishes directly rather than through accept(), which would check the file selection first.
    // The cast is needed because QFileDialog makes done() protected while QDialog has it public.
    static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
  });
}

// The extensions are taken by value because they are used again after the suspension, when a
// caller's reference might no longer be valid.
QCoro::Task<QStringList> pickWithWidgets(QStringList extensions, bool allowMultiple) {
  const PickerKind kind = pickerKindFor(extensions);
  QPointer<QFileDialog> dialog =
      makeWidgetDialog(allowMultiple ? QObject::tr("Choose files") : QObject::tr("Choose a file"),
                       pickerFolders().startFolder(kind),
                       allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  if (const QString filter = nameFilterFor(extensions); !filter.isEmpty()) dialog->setNameFilter(filter);
  if (allowMultiple) offerWholeFolder(dialog);
  noteOpenFileDialog(dialog.data());
  dialog->open();
  const int result = co_await qCoro(dialog.data(), &QDialog::finished);
  // The dialog may have been destroyed during the wait, which clears the pointer; this counts as a
  // cancel.
  if (!dialog) co_return QStringList();
  const QString folder = dialog->property("pickedFolder").toString();
  QStringList chosen = folder.isEmpty() ? dialog->selectedFiles() : QStringList{folder};
  dialog->deleteLater();
  if (result != QDialog::Accepted) co_return QStringList();
  if (allowMultiple) chosen = expandPickedFolders(chosen, extensions);
  // The whole-folder button stores the folder itself, with true as the last argument; otherwise
  // the first chosen path is stored. When expansion leaves no files, the remembered folder is not
  // changed.
  if (!chosen.isEmpty()) pickerFolders().remember(kind, folder.isEmpty() ? chosen.first() : folder, !folder.isEmpty());
  co_return chosen;
}

QCoro::Task<QString> pickFolderWithWidgets() {
  QPointer<QFileDialog> dialog = makeWidgetDialog(QObject::tr("Choose a folder"),
                                                  pickerFolders().startFolder(PickerKind::photos), QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly);
  noteOpenFileDialog(dialog.data());
  dialog->open();
  const int result = co_await qCoro(dialog.data(), &QDialog::finished);
  if (!dialog) co_return QString();
  // value(0) gives an empty string for an empty selection, where first() would need a non-empty
  // list.
  const QString chosen = dialog->selectedFiles().value(0);
  dialog->deleteLater();
  if (result != QDialog::Accepted || chosen.isEmpty()) co_return QString();
  pickerFolders().remember(PickerKind::photos, chosen, true);
  co_return chosen;
}

}  // namespace

DesktopFilePicker::DesktopFilePicker(std::function<QQmlEngine*()> engine) : m_engine(std::move(engine)) {}

QCoro::Task<QStringList> DesktopFilePicker::pickFiles(QStringList extensions, bool allowMultiple) {
  if (widgetDialogsAvailable()) co_return co_await pickWithWidgets(std::move(extensions), allowMultiple);
  QPointer<QObject> dialog = createWindowDialog(
      m_engine,
      allowMultiple ? "import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.OpenFiles }"
                    : "import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.OpenFile }");
  // Without a dialog the caller gets the same empty list as after a cancel.
  if (!dialog) co_return QStringList();
  const PickerKind kind = pickerKindFor(extensions);
  dialog->setProperty("currentFolder", QUrl::fromLocalFile(pickerFolders().startFolder(kind)));
  if (const QString filter = nameFilterFor(extensions); !filter.isEmpty())
    dialog->setProperty("nameFilters", QStringList{filter});

  DialogOutcome outcome;
  // The dialog's type exists only in QML, so its signals are connected by name. Both end in the
  // one finished signal that the coroutine waits for, with the outcome as its value.
  QObject::connect(dialog, SIGNAL(accepted()), &outcome, SLOT(accept()));
  QObject::connect(dialog, SIGNAL(rejected()), &outcome, SLOT(reject()));
  QMetaObject::invokeMethod(dialog, "open");
  const bool accepted = co_await qCoro(&outcome, &DialogOutcome::finished);
  if (!dialog) co_return QStringList();
  const QList<QUrl> chosen = dialog->property("selectedFiles").value<QList<QUrl>>();
  dialog->deleteLater();
  QStringList paths;
  if (!accepted) co_return paths;
  // URLs that are not local files are skipped, so an accepted dialog can still give an empty list.
  for (const QUrl& url : chosen)
    if (url.isLocalFile()) paths << url.toLocalFile();
  if (!paths.isEmpty()) pickerFolders().remember(kind, paths.first());
  co_return paths;
}

DesktopFolderPicker::DesktopFolderPicker(std::function<QQmlEngine*()> engine) : m_engine(std::move(engine)) {}

QCoro::Task<QString> DesktopFolderPicker::pickFolder() {
  if (widgetDialogsAvailable()) co_return co_await pickFolderWithWidgets();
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
  // An accepted folder that is not local is treated like a cancel, and nothing is remembered.
  if (!accepted || !chosen.isLocalFile()) co_return QString();
  pickerFolders().remember(PickerKind::photos, chosen.toLocalFile(), true);
  co_return chosen.toLocalFile();
}

}  // namespace kav
