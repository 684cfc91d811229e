#pragma once

#include <QByteArray>
#include <functional>

class QObject;
class QWindow;
class QQmlEngine;

namespace kav {

// Creates a Qt Quick dialog from a line of QML, parented to the window it opens over (without a
// parent window the built-in dialog never shows), in the given engine or else the one that made
// that window. Null when there is no engine or no window to open it over. The dialog is the one
// openFileDialog() reports until the next one.
QObject* createWindowDialog(const std::function<QQmlEngine*()>& engine, const QByteArray& qml);

// The file, folder or save dialog open right now, for a window test that stands in for the user.
QObject* openFileDialog();
// For dialogs made elsewhere (Qt Widgets' file dialog): the one openFileDialog() reports.
void noteOpenFileDialog(QObject* dialog);
// The application's window a dialog opens over, or null when none is shown.
QWindow* dialogParentWindow();

}  // namespace kav
