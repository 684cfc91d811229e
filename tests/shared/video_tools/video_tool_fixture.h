/*
 * Gives tests of the video tools a full set of services on one temporary folder. A test creates a
 * source file, hands services() to a tool, serves events until the work is done, and then compares
 * the recorded engine calls and the library's records with what it expects. Engine calls go
 * through a wrapper that notes the arguments before the real engine runs, and progress signals
 * travel back through the same wrapper.
 */
#pragma once

// The video quick tools over real parts: the ffmpeg engine, the media probe, the
// library list over a real SQLite box store and real copies into the media folder. Only the
// file dialog's user is a fake; the engine is wrapped to record what each tool asked of it.

#include "video_engine/ffmpeg/desktop_media_probe.h"
#include "core/storage/box_store.h"
#include "video_engine/ffmpeg/desktop_ffmpeg_video_engine.h"
#include "features/library/gallery_controller.h"
#include "features/library/gallery_video_library.h"
#include "features/library/local_export_store.h"
#include "shared/video_tools/video_tool_support.h"
#include "media_fixtures.h"
#include "support/await_task.h"
#include "support/fake_clock.h"
#include "support/fake_file_picker.h"
#include "support/temp_app_directories.h"
#include "video_engine/operation_unavailable.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace kav::test {

// Serves events until the condition holds or the time is up. (QtTest's QTRY macros report
// nothing under GoogleTest, so a check that never came true would pass.)
template <typename Condition>
bool eventually(Condition condition, int timeoutMs = 5000) {
  // Returns false when the time runs out, so the caller has to assert the result. Events are
  // served while waiting, which lets timers, queued signals and coroutines move on.
  return QTest::qWaitFor(condition, timeoutMs);
}

// Delegates every operation to the real engine and remembers its arguments. Without the
// watermark operation it behaves like an engine that lacks it.
class RecordingEngine final : public KavendumVideoEngine {
 public:
  // Filled by position in removeSilence(), with three of the options flattened into the last
  // fields. Reordering fields of the same type, such as width and height, would still compile but
  // swap the recorded values.
  struct SilenceCall {
    QString videoPath;
    double noiseDb = 0.0;
    double speed = 0;
    bool muteAudio = false;
    std::optional<QString> newAudioPath;
    int width = 0;
    int height = 0;
    int minSilenceMs = 0;
    int paddingMs = 0;
    std::optional<QList<KeptRange>> keptRanges;
  };
  // Recorded even when the wrapper then reports the operation as unavailable, so a test can see
  // that the tool tried.
  struct WatermarkCall {
    QString videoPath;
    int durationSeconds = 0;
    QList<WatermarkLayerSpec> layers;
    int width = 0;
    int height = 0;
  };
  // The layers are held by value, so the record keeps the list as it was at the time of the call.
  struct ReelCall {
    QString audioPath;
    int durationSeconds = 0;
    QString effect;
    QString transition;
    QList<ReelLayerSpec> layers;
    int width = 0;
    int height = 0;
  };

  // The real engine is borrowed, not owned, and has to outlive this wrapper. Its progress signal
  // is re-emitted as the wrapper's own, so a tool that listens here hears the real run.
  explicit RecordingEngine(KavendumVideoEngine& real) : m_real(real) {
    connect(&m_real, &KavendumVideoEngine::progress, this, &KavendumVideoEngine::progress);
  }

  void setHasWatermark(bool has) { m_hasWatermark = has; }

  QList<SilenceCall> silenceCalls;
  QList<WatermarkCall> watermarkCalls;
  QList<ReelCall> reelCalls;

  // Passed straight on without a record, unlike the three exports below.
  QCoro::Task<ExportResult> exportVideo(QString imagePath, int durationSeconds, int width, int height,
                                        ResizeMode resizeMode, ExportVideoOptions options = {},
                                        EngineOperation* operation = nullptr) override {
    auto running = m_real.exportVideo(imagePath, durationSeconds, width, height, resizeMode, options, operation);
    co_return co_await running;
  }
  QCoro::Task<ExportResult> exportReel(QString audioPath, int durationSeconds, QString effect, QString transition,
                                       QList<ReelLayerSpec> layers, int width, int height,
                                       EngineOperation* operation = nullptr) override {
    // Recorded before the engine starts, so the call is visible while the export is still running
    // and also if it fails.
    reelCalls.append({audioPath, durationSeconds, effect, transition, layers, width, height});
    auto running = m_real.exportReel(audioPath, durationSeconds, effect, transition, layers, width, height, operation);
    co_return co_await running;
  }
  QCoro::Task<ExportResult> exportWatermark(QString videoPath, int durationSeconds, QList<WatermarkLayerSpec> layers,
                                            int width, int height, EngineOperation* operation = nullptr) override {
    watermarkCalls.append({videoPath, durationSeconds, layers, width, height});
    // Thrown inside a coroutine, so the caller meets the exception when it awaits the task, not at
    // the call itself.
    if (!m_hasWatermark) throw EngineOperationUnavailable(QStringLiteral("exportWatermark"));
    auto running = m_real.exportWatermark(videoPath, durationSeconds, layers, width, height, operation);
    co_return co_await running;
  }
  QCoro::Task<ExportResult> removeSilence(QString videoPath, double noiseDb, double speed, bool muteAudio,
                                          std::optional<QString> newAudioPath, int width, int height,
                                          RemoveSilenceOptions options = {},
                                          EngineOperation* operation = nullptr) override {
    silenceCalls.append(
        {videoPath, noiseDb, speed, muteAudio, newAudioPath, width, height, options.minSilenceMs, options.paddingMs,
         options.keptRanges});
    // The options go on whole, including anything the record above does not hold.
    auto running =
        m_real.removeSilence(videoPath, noiseDb, speed, muteAudio, newAudioPath, width, height, options, operation);
    co_return co_await running;
  }
  void cancelExport() override { m_real.cancelExport(); }

 private:
  KavendumVideoEngine& m_real;
  bool m_hasWatermark = true;
};

class VideoToolFixture : public ::testing::Test {
 protected:
  // The folder must exist before the helpers below run: neither QFile::copy nor ffmpeg creates
  // missing parent folders.
  VideoToolFixture() { QDir(m_dirs.root()).mkpath(QStringLiteral("picked")); }

  // A file outside the app's folders, as the user would pick it.
  QString picked(const QString& source, const QString& name) {
    const QString path = m_dirs.root() + QStringLiteral("/picked/") + name;
    // QFile::copy refuses to overwrite, so an earlier file of the same name has to go first.
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(source, path));
    return path;
  }
  // A file that claims to be a video and is not.
  QString notAVideo(const QString& name = QStringLiteral("notes.mp4")) {
    const QString path = m_dirs.root() + QStringLiteral("/picked/") + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a video");
    return path;
  }
  // A clip of `seconds` with sound, made once per fixture.
  QString shortClip(const QString& name, double seconds) {
    const QString path = m_dirs.root() + QStringLiteral("/picked/") + name;
    // For 2 seconds this gives 50 frames of 64 × 112 at 25 fps with a 440 Hz tone. -y overwrites
    // an existing file instead of asking, and -shortest ends the clip with the shorter of the two
    // streams.
    const ProgramRun run = runProgram(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
         QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("testsrc=size=64x112:rate=25:duration=%1").arg(seconds), QStringLiteral("-f"),
         QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=frequency=440:duration=%1").arg(seconds),
         QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
         QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest"), path});
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput.constData();
    return path;
  }

  QList<LocalExportRecord> libraryRecords() {
    // The list is read only after the gallery is ready. A gallery without data gives an empty
    // list, so an empty result does not tell the two cases apart.
    awaitTask(m_gallery.ready());
    return m_gallery.state().hasData() ? m_gallery.state().value() : QList<LocalExportRecord>{};
  }

  // Tools receive the recording wrapper, not m_realEngine; otherwise the call lists would stay
  // empty.
  VideoToolServices services() {
    return VideoToolServices{.picker = m_picker,
                             .probe = m_probe,
                             .engine = m_engine,
                             .library = m_library,
                             .directories = m_dirs,
                             .clock = m_clock};
  }

  // The order of these members matters: each is built from ones above it, and they are destroyed
  // in reverse, so the temporary folder outlives the settings, engines and boxes that use it.
  TempAppDirectories m_dirs;
  FakeClock m_clock;
  // An INI file inside the temporary folder, so tests neither read nor change the user's real
  // settings.
  QSettings m_settings{m_dirs.root() + QStringLiteral("/prefs.ini"), QSettings::IniFormat};
  FakeFilePicker m_picker;
  DesktopMediaProbe m_probe;
  DesktopFfmpegVideoEngine m_realEngine{m_dirs, m_clock};
  RecordingEngine m_engine{m_realEngine};
  BoxStore m_boxes{m_dirs.root()};
  // The store is opened when the holder calls this function, which uses m_boxes and m_settings
  // through `this`; both are declared above and so outlive the holder.
  LocalExportStoreHolder m_stores{[this] { return BoxLocalExportStore::open(m_boxes, m_settings); }};
  GalleryController m_gallery{m_stores};
  GalleryVideoLibrary m_library{m_gallery};
};

}  // namespace kav::test
