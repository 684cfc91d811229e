#pragma once

#include "features/editor/model/editor_state.h"
#include "video_engine/export_types.h"

#include <QString>
#include <QCoro/QCoroTask>

namespace kav {

// Where the project to export comes from and how it is made ready (the editor controller).
class ExportProjectSource {
 public:
  virtual ~ExportProjectSource() = default;
  virtual EditorState currentProject() const = 0;
  // Throws FileError when a media file cannot be made available.
  virtual QCoro::Task<EditorState> prepareForExport(EditorState project) = 0;
};

// Tells the backend about a finished export. Never throws; failures are dropped.
class ExportReporter {
 public:
  virtual ~ExportReporter() = default;
  virtual QCoro::Task<> reportExport(QString presetId, int durationSeconds) = 0;
};

}  // namespace kav
