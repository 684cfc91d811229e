/*
 * Asks for a save destination by creating a QML file dialog for each call and suspending until it
 * is accepted or rejected. The engine and the start folder come from callbacks run on each call,
 * so both may change between dialogs. A missing engine, a failed creation, a closed dialog and a
 * choice that is not a local file all end in nullopt.
 */
#include "save_file_dialog.h"

#include "dialog_outcome.h"
#include "paths.h"

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>
#include <QCoro/QCoroSignal>

namespace kav {

DesktopSaveFileDialog::DesktopSaveFileDialog(std::function<QQmlEngine*()> engine,
                                             std::function<QString()> startFolder)
    : m_engine(std::move(engine)), m_startFolder(std::move(startFolder)) {}

QCoro::Task<std::optional<QString>> DesktopSaveFileDialog::chooseDestination(QString title, QString suggestedName,
                                                                             QStringList extensions) {
  QQmlEngine* engine = m_engine ? m_engine() : nullptr;
  if (!engine) co_return std::nullopt;
  QQmlComponent component(engine);
  component.setData("import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.SaveFile }", QUrl());
  QPointer<QObject> dialog = component.create();
  if (!dialog) co_return std::nullopt;

  QStringList patterns;
  for (const QString& extension : extensions) patterns << QStringLiteral("*.") + extension;
  const QString folder = m_startFolder ? m_startFolder() : QString();
  dialog->setProperty("title", title);
  // The extensions "mp4" and "mov" give the filter "Video (*.mp4 *.mov)".
  dialog->setProperty("nameFilters", QStringList{QStringLiteral("Video (%1)").arg(patterns.join(u' '))});
  // Without a start folder the suggested name is not passed on either, as it is set only as part
  // of a full path.
  if (!folder.isEmpty()) {
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(folder));
    dialog->setProperty("selectedFile", QUrl::fromLocalFile(paths::join(folder, suggestedName)));
  }

  DialogOutcome outcome;
  QObject::connect(dialog, SIGNAL(accepted()), &outcome, SLOT(accept()));
  QObject::connect(dialog, SIGNAL(rejected()), &outcome, SLOT(reject()));
  QMetaObject::invokeMethod(dialog, "open");
  const bool accepted = co_await qCoro(&outcome, &DialogOutcome::finished);
  // The dialog may have been destroyed during the wait, which leaves the QPointer null.
  if (!dialog) co_return std::nullopt;
  const QUrl chosen = dialog->property("selectedFile").toUrl();
  dialog->deleteLater();
  if (!accepted || !chosen.isLocalFile()) co_return std::nullopt;
  co_return chosen.toLocalFile();
}

}  // namespace kav
