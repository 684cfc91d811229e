/*
 * Shows a QML save dialog and suspends the calling coroutine until the user answers, then turns
 * the answer into a local path or nothing. The dialog is created anew for each call and scheduled
 * for deletion after its answer has been read.
 */
#include "save_file_dialog.h"

#include "dialog_outcome.h"
#include "dialog_window.h"
#include "paths.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QCoro/QCoroSignal>

#include <stdexcept>

namespace kav {

DesktopSaveFileDialog::DesktopSaveFileDialog(std::function<QQmlEngine*()> engine,
                                             std::function<QString()> startFolder)
    : m_engine(std::move(engine)), m_startFolder(std::move(startFolder)) {}

QCoro::Task<std::optional<QString>> DesktopSaveFileDialog::chooseDestination(QString title, QString suggestedName,
                                                                             QStringList extensions) {
  // A guarded pointer, because the dialog can be destroyed while the coroutine is suspended.
  QPointer<QObject> dialog =
      createWindowDialog(m_engine, "import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.SaveFile }");
  // Not a cancel: the user never saw a dialog to close.
  if (!dialog) throw std::runtime_error("There is no window to open the save dialog over");

  QStringList patterns;
  for (const QString& extension : extensions) patterns << QStringLiteral("*.") + extension;
  const QString folder = m_startFolder ? m_startFolder() : QString();
  dialog->setProperty("title", title);
  // "mp4" and "mov" become the single filter "Video (*.mp4 *.mov)".
  dialog->setProperty("nameFilters", QStringList{QStringLiteral("Video (%1)").arg(patterns.join(u' '))});
  if (!folder.isEmpty()) {
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(folder));
    dialog->setProperty("selectedFile", QUrl::fromLocalFile(paths::join(folder, suggestedName)));
  }

  DialogOutcome outcome;
  // Connected before the dialog opens so that no answer can be missed. The signals are named as
  // text because the dialog is known here only as a QObject.
  QObject::connect(dialog, SIGNAL(accepted()), &outcome, SLOT(accept()));
  QObject::connect(dialog, SIGNAL(rejected()), &outcome, SLOT(reject()));
  QMetaObject::invokeMethod(dialog, "open");
  const bool accepted = co_await qCoro(&outcome, &DialogOutcome::finished);
  // A dialog that vanished during the wait counts as closed by the user.
  if (!dialog) co_return std::nullopt;
  const QUrl chosen = dialog->property("selectedFile").toUrl();
  dialog->deleteLater();
  // A destination that is not a local file has no path to give back, so it is treated like a
  // cancel.
  if (!accepted || !chosen.isLocalFile()) co_return std::nullopt;
  co_return chosen.toLocalFile();
}

}  // namespace kav
