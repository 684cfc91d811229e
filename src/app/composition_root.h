#pragma once

#include <QString>

class QQmlApplicationEngine;

namespace kav {

class AppDirectories;

// Where the app keeps its preferences; the platform's native store unless a file is given.
struct StartupOptions {
  QString preferencesFile;
};

// The start-up steps after the toolkit exists, in order: the box store in the application's
// data folder (moved there from the documents folder when an old one is found), the preferences
// store wrapped and bound process-wide, the services and the process-wide objects made from
// them, then the root view. Returns false when the root view could not be loaded.
bool startKavendum(QQmlApplicationEngine& engine, const AppDirectories& directories,
                   const StartupOptions& options = {});

// The steps before the root view: box store, preferences bound process-wide, services, the
// faces the first frame needs. Tools that show single screens stop here. Each call starts over
// with new services; `directories` must outlive the process-wide objects made from them.
void prepareKavendum(const AppDirectories& directories, const StartupOptions& options = {});
// Loads the root view in `engine`, where the dialogs then open.
bool loadRootView(QQmlApplicationEngine& engine);

}  // namespace kav
