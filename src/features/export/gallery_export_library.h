/*
 * Adapts the library list to the ExportLibrary interface by copying a finished export's fields
 * into a LocalExportRecord.
 */
#pragma once

#include "export_services.h"
#include "features/library/gallery_controller.h"

namespace kav {

// The library list as the place finished exports are recorded.
class GalleryExportLibrary final : public ExportLibrary {
 public:
  explicit GalleryExportLibrary(GalleryController& gallery) : m_gallery(gallery) {}
  QCoro::Task<> addExport(FinishedExport entry) override {
    LocalExportRecord record;
    record.id = entry.id;
    record.outputPath = entry.result.outputPath;
    record.preset = entry.presetLabel;
    record.width = entry.result.width;
    record.height = entry.result.height;
    record.durationSeconds = entry.result.durationSeconds;
    record.createdAtMicroseconds = entry.createdAtMicroseconds;
    // Handing back the controller's own task lets the caller await its completion or failure
    // directly.
    return m_gallery.addRecord(std::move(record));
  }

 private:
  // Held by reference, so the controller must outlive this object.
  GalleryController& m_gallery;
};

}  // namespace kav
