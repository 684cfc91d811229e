#pragma once

// Stand-ins the export, preview and loop-images shots share.

#include "scenario.h"

#include "core/platform/app_directories.h"
#include "features/editor/model/editor_state.h"
#include "features/editor/export/export_services.h"

#include <QCoro/QCoroTask>

namespace kav::shots {

// The shot's own folders, kept for the process's life: a render still running when its shot
// has been taken must not reach into a folder object that is gone.
class ShotFolders final : public AppDirectories {
 public:
  explicit ShotFolders(const SeedContext& context) : m_context(context) {}
  QString documents() const override { return m_context.documents; }
  QString downloads() const override { return m_context.documents; }
  QString temporary() const override { return m_context.temporary; }
  QString applicationSupport() const override { return m_context.applicationSupport; }
  QString videos() const override { return m_context.documents; }

 private:
  SeedContext m_context;
};

// The editor as far as the export sees it: a fixed project.
class ShotProject final : public ExportProjectSource {
 public:
  explicit ShotProject(EditorState project) : m_project(std::move(project)) {}
  EditorState currentProject() const override { return m_project; }
  QCoro::Task<EditorState> prepareForExport(EditorState project) override { co_return project; }

 private:
  EditorState m_project;
};

// Signed out: nothing is reported.
class NoReport final : public ExportReporter {
 public:
  QCoro::Task<> reportExport(QString, int) override { co_return; }
};

// Three small photos of flat colours, `seconds` each, written to the folder.
EditorState threePhotos(const QString& folder, int seconds);

}  // namespace kav::shots
