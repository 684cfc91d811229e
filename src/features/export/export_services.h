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

// One finished export as the library keeps it.
struct FinishedExport {
  QString id;
  ExportResult result;
  QString presetLabel;
  // The same instant as the id, in microseconds since the Unix epoch.
  qint64 createdAtMicroseconds = 0;
  friend bool operator==(const FinishedExport&, const FinishedExport&) = default;
};

// The local library of finished videos (the library list controller).
class ExportLibrary {
 public:
  virtual ~ExportLibrary() = default;
  // Completes once the record is stored; throws when it cannot be.
  virtual QCoro::Task<> addExport(FinishedExport entry) = 0;
};

// Tells the backend about a finished export. Never throws; failures are dropped.
class ExportReporter {
 public:
  virtual ~ExportReporter() = default;
  virtual QCoro::Task<> reportExport(QString presetId, int durationSeconds) = 0;
};

}  // namespace kav
