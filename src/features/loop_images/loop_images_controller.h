#pragma once

#include "loop_images_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <functional>

namespace kav {

class Clock;
class FilePicker;
class GalleryController;
class KavendumVideoEngine;

// The loop-images batch: every image rendered into its own video, one after the other, each
// kept in the library. One instance for the process; its state outlives the tab's view.
class LoopImagesController : public QObject {
  Q_OBJECT

 public:
  // All services must outlive the controller.
  LoopImagesController(KavendumVideoEngine& engine, GalleryController& library, FilePicker& picker,
                       const Clock& clock, QObject* parent = nullptr);

  const LoopImagesState& state() const { return m_state; }

  void addPaths(const QStringList& paths);
  // Asks for images (several at once) and adds the picked ones; a cancelled pick adds nothing.
  QCoro::Task<> pickImages();
  void setSize(const QString& id);
  void setDuration(int seconds);
  void setResizeMode(ResizeMode mode);
  void setExportQuality(ExportQuality quality);
  // Ignored while running.
  void clear();
  void remove(const QString& id);
  // Renders every item not yet done; a failed item is marked and the batch goes on.
  QCoro::Task<> convertAll();

 signals:
  void stateChanged();

 private:
  void publish(LoopImagesState next);
  void patchItem(const QString& id, const std::function<LoopItem(const LoopItem&)>& change);

  KavendumVideoEngine& m_engine;
  GalleryController& m_library;
  FilePicker& m_picker;
  const Clock& m_clock;
  LoopImagesState m_state;
};

}  // namespace kav
