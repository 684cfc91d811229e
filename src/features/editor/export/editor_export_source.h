#pragma once

#include "export_services.h"
#include "features/editor/controller/editor_controller.h"

namespace kav {

// The editor controller as the export's project source.
class EditorExportSource final : public ExportProjectSource {
 public:
  explicit EditorExportSource(EditorController& editor) : m_editor(editor) {}
  EditorState currentProject() const override { return m_editor.state(); }
  // The editor prepares its own project, which is the one the progress screen handed over.
  QCoro::Task<EditorState> prepareForExport(EditorState) override { return m_editor.prepareForExport(); }

 private:
  EditorController& m_editor;
};

}  // namespace kav
