#pragma once

#include "core/platform/paths.h"
#include "core/platform/file_picker.h"
#include "shared/media/editor_options.h"
#include "shared/media/local_editor_media_store.h"
#include "video_engine/export_types.h"
#include "video_engine/media_probe.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

namespace kav {

class AppDirectories;
class Clock;
class VideoLibrary;
class KavendumVideoEngine;

// What the video quick tools are given by the composition root (or a test). All of it must
// outlive the controller.
struct VideoToolServices {
  FilePicker& picker;
  MediaProbe& probe;
  KavendumVideoEngine& engine;
  VideoLibrary& library;
  const AppDirectories& directories;
  const Clock& clock;
};

// The extensions offered when picking one video or one replacement audio.
const QStringList& videoToolVideoExtensions();
const QStringList& videoToolAudioExtensions();

// The size and length a tool keeps of a source: sides rounded, at least one whole second.
struct VideoSourceFacts {
  int width = 0;
  int height = 0;
  int durationSeconds = 0;
  friend bool operator==(const VideoSourceFacts&, const VideoSourceFacts&) = default;
};
VideoSourceFacts sourceFactsOf(const VideoMetadata& metadata);

// The default preset's size at the quality while the source size is unknown, else the
// source's aspect ratio at the quality.
QSize videoToolOutputResolution(int sourceWidth, int sourceHeight, ExportQuality quality);

// The quality selector's segments, in selector order.
QStringList videoToolQualityLabels();

// "1080 × 1920  ·  ≤ 12 MB  ·  <caption>"
QString videoToolEstimateLine(QSize resolution, qint64 estimatedBytes, ExportQuality quality);
// "<seconds>s · <width>×<height>"
QString videoToolSourceLine(int durationSeconds, int width, int height);
// "Saved to Library · 41s (1080×1920)"
QString savedToLibraryMessage(const ExportResult& result);
// A failure in plain words for the user: never an engine code or the tool's output.
QString failureText(const std::exception& error);

// Asks for one file and stores a copy in the app's media folder. Nothing on a cancelled pick;
// a file that cannot be read or copied throws FileError with a message for the user.
QCoro::Task<std::optional<QString>> pickAndStore(FilePicker& picker, LocalEditorMediaStore& store,
                                                 QStringList extensions, EditorMediaStoreKind kind);

// A stored copy of a picked video and what the probe read of it.
struct PickedVideo {
  QString path;
  VideoMetadata metadata;
};
// As pickAndStore for one video, probed before it is copied: a file that is no video Kavendum
// can read throws FileError naming it, and nothing is stored.
QCoro::Task<std::optional<PickedVideo>> pickAndStoreVideo(FilePicker& picker, LocalEditorMediaStore& store,
                                                          MediaProbe& probe);

// Messages shown one after another: a new message waits for the shown one to go.
class MessageQueue {
 public:
  // True when the message is the one to show now.
  bool push(const QString& message);
  // Drops the shown message; true when another one follows.
  bool next();
  QString current() const { return m_pending.isEmpty() ? QString() : m_pending.first(); }
  bool isEmpty() const { return m_pending.isEmpty(); }

 private:
  QStringList m_pending;
};

}  // namespace kav
