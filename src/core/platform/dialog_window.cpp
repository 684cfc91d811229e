/*
 * Picks a visible window, builds a dialog from QML text in an engine that serves it, and remembers
 * the newest dialog. Dialogs made elsewhere are noted in the same process-wide slot, so
 * openFileDialog() has one source to read.
 */
#include "dialog_window.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>
#include <QWindow>

namespace kav {

QWindow* dialogParentWindow() {
  // A window just hidden can still be the focus window for a moment.
  if (QWindow* focused = QGuiApplication::focusWindow(); focused && focused->isVisible()) return focused;
  const auto windows = QGuiApplication::topLevelWindows();
  for (QWindow* window : windows)
    if (window->isVisible()) return window;
  return nullptr;
}

namespace {

// A QPointer turns null when its object is destroyed, so a closed and deleted dialog is reported
// as null.
QPointer<QObject>& openDialogSlot() {
  static QPointer<QObject> dialog;
  return dialog;
}

}  // namespace

QObject* createWindowDialog(const std::function<QQmlEngine*()>& engine, const QByteArray& qml) {
  QWindow* parent = dialogParentWindow();
  if (!parent) return nullptr;
  QQmlEngine* dialogEngine = engine ? engine() : nullptr;
  if (!dialogEngine) dialogEngine = qmlEngine(parent);
  if (!dialogEngine) return nullptr;
  QQmlComponent component(dialogEngine);
  component.setData(qml, QUrl());
  // The created object belongs to the caller and outlives the local component.
  QObject* dialog = component.create();
  if (!dialog) return nullptr;
  dialog->setProperty("parentWindow", QVariant::fromValue(parent));
  openDialogSlot() = dialog;
  return dialog;
}

QObject* openFileDialog() { return openDialogSlot().data(); }

void noteOpenFileDialog(QObject* dialog) { openDialogSlot() = dialog; }

}  // namespace kav
