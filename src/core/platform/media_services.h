#pragma once

#include <functional>

class QQmlEngine;

namespace kav {

class AppDirectories;

// Installs the process-wide MediaActions (desktop share, save dialog in the given QML engine,
// Videos-folder gallery), the review facility and the app-settings opener. `directories` must
// outlive the process-wide objects.
void installMediaServices(std::function<QQmlEngine*()> engine, const AppDirectories& directories);

}  // namespace kav
