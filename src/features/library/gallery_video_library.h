/*
 * Copies the details of a finished video into a library record and passes it to the gallery
 * controller, whose task goes straight back to the caller. The controller is held by reference, so
 * it must outlive this object.
 */
#pragma once

#include "shared/video_library/video_library.h"
#include "gallery_controller.h"

namespace kav {

// The library list as the place finished videos are recorded.
class GalleryVideoLibrary final : public VideoLibrary {
 public:
  explicit GalleryVideoLibrary(GalleryController& gallery) : m_gallery(gallery) {}
  QCoro::Task<> addVideo(FinishedVideo video) override {
    LocalExportRecord record;
    record.id = video.id;
    record.outputPath = video.result.outputPath;
    record.preset = video.presetLabel;
    record.width = video.result.width;
    record.height = video.result.height;
    record.durationSeconds = video.result.durationSeconds;
    record.createdAtMicroseconds = video.createdAtMicroseconds;
    return m_gallery.addRecord(std::move(record));
  }

 private:
  GalleryController& m_gallery;
};

}  // namespace kav
