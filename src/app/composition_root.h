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
// data folder (moved there from the documents folder when an old one is found), the preferences store wrapped and bound process-wide, the process-wide services, then
// the root view. Returns false when the root view could not be loaded.
bool startKavendum(QQmlApplicationEngine& engine, const AppDirectories& directories,
                   const StartupOptions& options = {});

// The steps before the root view: box store, preferences bound process-wide, services, the
// faces the first frame needs. Tools that show single screens stop here.
void prepareKavendum(const AppDirectories& directories, const StartupOptions& options = {});
bool loadRootView(QQmlApplicationEngine& engine);

// Only the wiring of process-wide services.
void installServices();

}  // namespace kav
