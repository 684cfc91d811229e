/*
 * Drives whole exports through the controller and checks what each one leaves behind: its final
 * state, the video on disk, the library record, the toast and the backend request. Most tests seed
 * a project through the editor, wait in runExport until the export's task has ended, and then
 * compare those traces. The state listener is connected before a test body runs, so the recorded
 * statuses and progress shares cover the whole run. Two wrappers, one round the project source and
 * one round the engine, open narrow moments in which a cancel can land. The tests at the end need
 * no fixture and check display texts and the report body as plain values.
 */
#include "export_fixture.h"
#include "core/navigation/toast_center.h"
#include "core/jobs/background_job_toasts.h"
#include "video_engine/file_error.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QCoro/QCoroTimer>
#include <algorithm>

namespace kav::test {
namespace {

class ExportControllerTest : public ExportFixture {
 protected:
  ExportControllerTest() {
    QObject::connect(&m_controller, &ExportController::stateReplaced, &m_controller,
                     [this](const ExportState&, const ExportState& next) {
                       // Progress while running publishes running states; the status counts once.
                       if (m_seen.isEmpty() || m_seen.last() != next.status) m_seen.append(next.status);
                       // Running states without a measured share are left out, so a progress check
                       // on m_shares sees measured values only.
                       if (next.isRunning() && next.progressKnown()) m_shares.append(next.progressValue());
                     });
  }

  // The stream kinds of a video, as ffprobe lists them.
  static QStringList streamKinds(const QString& path) {
    QProcess probe;
    // With p=0 the csv output drops the section name, so each line is just the kind, such as
    // "video".
    probe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                           QStringLiteral("stream=codec_type"), QStringLiteral("-of"),
                                           QStringLiteral("csv=p=0"), path});
    // An ffprobe that cannot be started or hangs fails the test here; the function still goes on
    // and returns whatever was printed, possibly an empty list.
    EXPECT_TRUE(probe.waitForFinished(30000));
    return QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  }

  // Statuses in order, with repeats in a row folded: running, running, finished is kept as
  // running, finished. The idle state before an export is not in it, because only the state being
  // entered is recorded.
  QList<ExportState::Status> m_seen;
  QList<double> m_shares;
  QStringList m_toasts;
  // Declared after m_toasts, which its callback appends to, so the list is built first and
  // destroyed last. It gets the fixture's feed directly and needs no ToastCenter.
  BackgroundJobToasts m_toastWatcher{&m_jobs, [this](const QString& text) { m_toasts.append(text); }};
};

// The root view's toasts exist from start-up, the controller only from the first export: they
// do not make it, and hear of its exports through the job feed.
TEST_F(ExportControllerTest, RootToastsMadeBeforeTheControllerHearOfItsExports) {
  // The toasts below are built without arguments, so the feed and the toast center have to be
  // registered as process-wide instances before them.
  ProcessSingleton<BackgroundJobFeed>::setInstance(&m_jobs);
  ToastCenter center(nullptr);
  QObject host;
  center.attachHost(&host);
  ProcessSingleton<ToastCenter>::setInstance(&center);
  // The fixture's m_controller exists but is not registered as the process-wide instance, so this
  // holds and the export below can still run.
  ASSERT_FALSE(ProcessSingleton<ExportController>::hasInstance());
  {
    // The inner scope destroys the toasts before the two instances are cleared.
    BackgroundJobToasts toasts;
    EXPECT_FALSE(ProcessSingleton<ExportController>::hasInstance()) << "the toasts make no controller";
    seedProject(1);
    runExport();
    ASSERT_TRUE(m_controller.state().isFinished());
    EXPECT_EQ(center.text(), QStringLiteral("Export complete ✓"));
  }
  ProcessSingleton<ToastCenter>::setInstance(nullptr);
  ProcessSingleton<BackgroundJobFeed>::setInstance(nullptr);
}

TEST_F(ExportControllerTest, PlainProjectRecordsTheSlideshowAndReportsNothingWhenSignedOut) {
  seedProject(3);
  runExport();

  const ExportState& state = m_controller.state();
  ASSERT_TRUE(state.isFinished()) << state.statusMessage().toStdString();
  const ExportResult result = *state.result;
  EXPECT_TRUE(QFileInfo(result.outputPath).isFile());
  // The slideshow itself, not a styled reel.
  EXPECT_EQ(QFileInfo(result.outputPath).fileName(), QStringLiteral("kavendum-%1.mp4").arg(m_clock.nowMicroseconds()));
  EXPECT_EQ(QSize(result.width, result.height), m_editor.state().outputResolution());
  // seedProject(3) sets the duration to the photo count, so three photos give 3 seconds.
  EXPECT_EQ(result.durationSeconds, 3);
  EXPECT_EQ(m_seen, (QList<ExportState::Status>{ExportState::Status::running, ExportState::Status::finished}));
  EXPECT_EQ(m_toasts, QStringList{QStringLiteral("Export complete ✓")});

  const QList<LocalExportRecord> records = libraryRecords();
  ASSERT_EQ(records.size(), 1);
  // The file name, the record id and the creation time are all compared with the clock as read
  // now, which works only while m_clock still gives the reading the export used.
  EXPECT_EQ(records[0].id, QString::number(m_clock.nowMicroseconds()));
  EXPECT_EQ(records[0].outputPath, result.outputPath);
  EXPECT_EQ(records[0].preset, m_editor.state().preset.label);
  EXPECT_EQ(records[0].durationSeconds, 3);
  EXPECT_EQ(records[0].createdAtMicroseconds, m_clock.nowMicroseconds());

  // A report may arrive after runExport has returned, as the signed-in test below allows for, so a
  // stray request gets 200 ms to show up before the empty list is taken as proof.
  QTest::qWait(200);
  EXPECT_TRUE(m_backend.requests().isEmpty());
}

TEST_F(ExportControllerTest, TransitionAddsAStylingPassLeavesNoIntermediateAndReportsOnceWhenSignedIn) {
  // The reporter asks for the token through a lambda that reads m_token, so setting it here, long
  // after the reporter was built, is enough to be signed in.
  m_token = QStringLiteral("session-token");
  m_backend.answer("POST", BackendExportReporter::path, {.status = 201, .body = "{}"});
  seedProject(2);
  m_editor.setPresetById(QStringLiteral("reels"));
  // Without a transition the export stays a single slideshow pass, as in the test above; this
  // setting is what brings the second pass and the other file name.
  m_editor.setTransition(FrameTransition::fade);
  runExport();

  const ExportState& state = m_controller.state();
  ASSERT_TRUE(state.isFinished()) << state.statusMessage().toStdString();
  EXPECT_TRUE(QFileInfo(state.result->outputPath).fileName().startsWith(QStringLiteral("kavendum-reel-")));
  // Only the styled video is left; the photos bring no sound, so neither does it.
  EXPECT_EQ(exportedVideos(), QStringList{QFileInfo(state.result->outputPath).fileName()});
  EXPECT_EQ(streamKinds(state.result->outputPath), QStringList{QStringLiteral("video")});
  EXPECT_EQ(QSize(state.result->width, state.result->height), m_editor.state().outputResolution());
  // One bar over both passes: it rises through the slideshow into the styling pass, never back.
  ASSERT_FALSE(m_shares.isEmpty());
  // Equal neighbours pass, so a share may be published twice; 0.5 followed by 0.4 would fail.
  EXPECT_TRUE(std::is_sorted(m_shares.begin(), m_shares.end()));
  // At least one share has to fall on each side of 0.6, and zero does not count. Shares of 0.2,
  // 0.5 and 0.8 pass, while 0.7 and 0.9 alone would mean that the first part of the bar was
  // skipped.
  EXPECT_TRUE(std::any_of(m_shares.begin(), m_shares.end(), [](double v) { return v > 0.0 && v <= 0.6; }));
  EXPECT_TRUE(std::any_of(m_shares.begin(), m_shares.end(), [](double v) { return v > 0.6; }));
  EXPECT_LE(m_shares.last(), 1.0);

  QTRY_COMPARE_WITH_TIMEOUT(m_backend.requestsTo(BackendExportReporter::path).size(), 1, 10000);
  const auto request = m_backend.requestsTo(BackendExportReporter::path).first();
  EXPECT_EQ(request.method, QByteArray("POST"));
  EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer session-token"));
  // Compared byte for byte, so a changed key order or added space fails too; the 2 is the length
  // of two one-second photos.
  EXPECT_EQ(request.body, QByteArray(R"({"presetId":"reels","duration":2})"));
  // The check above is met as soon as one request is in, so a duplicate gets time to arrive before
  // the total is counted.
  QTest::qWait(200);
  EXPECT_EQ(m_backend.requests().size(), 1);
}

TEST_F(ExportControllerTest, CancelDuringTheSecondSegmentEndsIdleWithoutRecordOrToast) {
  seedProject(3);
  // The cancel comes from inside the engine's progress signal, while the export's task is still
  // open. The space at the end of the prefix keeps "Rendered clip 10" from matching. The task
  // cancel returns is not awaited here; the return of runExport shows that the export has ended.
  QObject::connect(&m_engine, &KavendumVideoEngine::progress, &m_controller, [this](const ExportProgress& event) {
    if (event.message.startsWith(QStringLiteral("Rendered clip 1 "))) m_controller.cancel();
  });
  runExport();

  // A cancelled export goes back to idle and does not count as failed, which is why no failure
  // toast is expected either.
  EXPECT_TRUE(m_controller.state().isIdle());
  EXPECT_EQ(m_seen, (QList<ExportState::Status>{ExportState::Status::running, ExportState::Status::idle}));
  EXPECT_TRUE(m_toasts.isEmpty());
  EXPECT_TRUE(libraryRecords().isEmpty());
}

// The editor's preparation, finished only after a turn of the event loop, as when files are copied.
class SlowPreparation final : public ExportProjectSource {
 public:
  explicit SlowPreparation(ExportProjectSource& real) : m_real(real) {}
  EditorState currentProject() const override { return m_real.currentProject(); }
  QCoro::Task<EditorState> prepareForExport(EditorState project) override {
    QTimer turn;
    turn.setSingleShot(true);
    // A zero interval fires on the next pass of the event loop. The timer is active when awaited,
    // so the coroutine suspends and start returns to the test with the preparation still open.
    turn.start(0);
    // Awaited as a timer: the signal form binds its private tag argument to null.
    co_await turn;
    auto preparing = m_real.prepareForExport(std::move(project));
    co_return co_await std::move(preparing);
  }

 private:
  // Not owned: the wrapped source has to outlive this object and the preparations it has begun.
  ExportProjectSource& m_real;
};

TEST_F(ExportControllerTest, ACancelWhileTheProjectIsPreparedRendersNothing) {
  seedProject(2);
  SlowPreparation slow(m_source);
  // A separate controller without a job feed. The fixture's m_seen and m_toasts do not follow it,
  // so the checks read its state, the engine's signals and the disk.
  ExportController controller{slow, m_engine, m_library, m_reporter, m_clock};
  int engineEvents = 0;
  QObject::connect(&m_engine, &KavendumVideoEngine::progress, &controller, [&] { ++engineEvents; });
  // The task runs at once up to its first suspension, inside SlowPreparation, so the state is
  // already running on the next line although nothing has been prepared.
  auto running = controller.start(m_editor.state());
  ASSERT_TRUE(controller.state().isRunning());
  // Both tasks are awaited, the cancel first and then the export it stopped, so neither is still
  // at work when the results are checked.
  awaitTask(controller.cancel());
  awaitTask(std::move(running));
  // One more round of events lets progress that is still queued be delivered, so a render started
  // in spite of the cancel would be counted.
  QCoreApplication::processEvents();
  EXPECT_TRUE(controller.state().isIdle());
  EXPECT_EQ(engineEvents, 0) << "the slideshow was not rendered in the background";
  EXPECT_TRUE(exportedVideos().isEmpty());
  EXPECT_TRUE(libraryRecords().isEmpty());
}

// The real engine, with a hook that runs the moment an operation has finished: a cancel pressed
// then arrives after the engine's work is done but before the controller has seen its result.
class HookedEngine final : public KavendumVideoEngine {
 public:
  explicit HookedEngine(KavendumVideoEngine& real) : m_real(real) {}
  QCoro::Task<ExportResult> exportVideo(QString imagePath, int durationSeconds, int width, int height,
                                        ResizeMode resizeMode, ExportVideoOptions options,
                                        EngineOperation* operation) override {
    auto running =
        m_real.exportVideo(imagePath, durationSeconds, width, height, resizeMode, std::move(options), operation);
    const ExportResult result = co_await std::move(running);
    if (afterExport) afterExport();
    co_return result;
  }
  QCoro::Task<ExportResult> exportReel(QString audioPath, int durationSeconds, QString effect, QString transition,
                                       QList<ReelLayerSpec> layers, int width, int height,
                                       EngineOperation* operation) override {
    return m_real.exportReel(audioPath, durationSeconds, effect, transition, layers, width, height, operation);
  }
  QCoro::Task<ExportResult> exportWatermark(QString videoPath, int durationSeconds, QList<WatermarkLayerSpec> layers,
                                            int width, int height, EngineOperation* operation) override {
    return m_real.exportWatermark(videoPath, durationSeconds, layers, width, height, operation);
  }
  QCoro::Task<ExportResult> removeSilence(QString videoPath, double noiseDb, double speed, bool muteAudio,
                                          std::optional<QString> newAudioPath, int width, int height,
                                          RemoveSilenceOptions options, EngineOperation* operation) override {
    return m_real.removeSilence(videoPath, noiseDb, speed, muteAudio, newAudioPath, width, height, options,
                                operation);
  }
  void cancelExport() override { m_real.cancelExport(); }
  // Called after each exportVideo that succeeds; if the real engine throws, the co_await passes
  // the exception on and the hook is skipped. An empty function means no hook.
  std::function<void()> afterExport;

 private:
  // Not owned. Progress signals come from this engine, and the wrapper does not emit them again as
  // its own.
  KavendumVideoEngine& m_real;
};

TEST_F(ExportControllerTest, ACancelAfterTheEngineFinishedLeavesNoUnrecordedFile) {
  seedProject(1);
  HookedEngine engine(m_engine);
  ExportController controller(m_source, engine, m_library, m_reporter, m_clock);
  engine.afterExport = [&] { controller.cancel(); };
  awaitTask(controller.start(m_editor.state()));
  EXPECT_TRUE(controller.state().isIdle());
  EXPECT_TRUE(libraryRecords().isEmpty());
  // The engine had already finished the video when the cancel came, so an empty folder means that
  // the file was removed again, not that it was never written.
  EXPECT_EQ(exportedVideos(), QStringList());

  // A cancel once the export is shown as finished changes nothing: the video is recorded.
  seedProject(1);
  // Runs directly inside the controller's announcement of the finished state, the earliest moment
  // at which a listener can react to it.
  QObject::connect(&controller, &ExportController::stateReplaced, &controller,
                   [&](const ExportState&, const ExportState& next) {
                     if (next.isFinished()) controller.cancel();
                   });
  // If the first hook stayed in place, it would cancel this export too, before the finished state
  // is reached.
  engine.afterExport = nullptr;
  awaitTask(controller.start(m_editor.state()));
  ASSERT_TRUE(controller.state().isFinished());
  ASSERT_EQ(libraryRecords().size(), 1);
  EXPECT_EQ(exportedVideos(), QStringList{QFileInfo(libraryRecords().first().outputPath).fileName()});
}

TEST_F(ExportControllerTest, ASecondStartWhileOneRunsIsRefused) {
  seedProject(2);
  std::optional<QString> refusal;
  bool secondScreenFollows = false;
  QObject::connect(&m_engine, &KavendumVideoEngine::progress, &m_controller, [&](const ExportProgress& event) {
    // A set refusal also marks the attempt as made, so later progress messages do not try again.
    if (!event.message.startsWith(QStringLiteral("Rendered clip 1 ")) || refusal) return;
    // The refusal arrives as an exception when the task is awaited. The slot itself cannot await,
    // so a small coroutine does it and keeps the message.
    auto second = [&]() -> QCoro::Task<> {
      try {
        co_await m_controller.start(m_editor.state());
      } catch (const ExportRejected& error) {
        refusal = error.message();
      }
    };
    second();
    // While an export runs, this entry returns true instead of throwing, so a second screen can
    // follow the running one. The single record and single video checked below show that it starts
    // nothing new.
    secondScreenFollows = m_controller.startCurrentProject();
  });
  runExport();
  EXPECT_EQ(refusal, QStringLiteral("An export is already running."));
  EXPECT_TRUE(secondScreenFollows);
  ASSERT_TRUE(m_controller.state().isFinished()) << m_controller.state().statusMessage().toStdString();
  EXPECT_EQ(m_seen, (QList<ExportState::Status>{ExportState::Status::running, ExportState::Status::finished}));
  EXPECT_EQ(libraryRecords().size(), 1);
  EXPECT_EQ(exportedVideos().size(), 1);
}

TEST_F(ExportControllerTest, EmptyProjectIsRefusedWithoutChangingTheState) {
  try {
    // The exception leaves the task through awaitTask, so the next line is reached only if the
    // empty project was accepted.
    awaitTask(m_controller.start(m_editor.state()));
    ADD_FAILURE() << "an empty project must be refused";
  } catch (const ExportRejected& error) {
    EXPECT_EQ(error.message(), QStringLiteral("Select media before exporting."));
  }
  // This way in reports the same refusal by its return value, not by an exception.
  EXPECT_FALSE(m_controller.startCurrentProject());
  EXPECT_TRUE(m_controller.state().isIdle());
  // An empty list also rules out a brief running state before the refusal, which the idle check
  // alone would miss.
  EXPECT_TRUE(m_seen.isEmpty());
}

TEST_F(ExportControllerTest, UnreadableMediaFailsWithTheFileMessageAndTheFailureToast) {
  seedProject(1);
  // Both the stored copy and the original are gone.
  QFile::remove(m_editor.state().media.first().path());
  // The name is the one seedProject gives to its first photo.
  QFile::remove(m_dirs.root() + QStringLiteral("/picked/photo0.png"));
  runExport();

  const ExportState& state = m_controller.state();
  ASSERT_TRUE(state.isFailed());
  EXPECT_EQ(state.statusTitle(), QStringLiteral("Export not ready yet"));
  EXPECT_EQ(state.statusMessage(), EditorController::unreadableMediaMessage);
  EXPECT_EQ(state.leaveLabel(), QStringLiteral("Back to editor"));
  // The state carries the editor's own message about the media, while the toast keeps to a general
  // text.
  EXPECT_EQ(m_toasts, QStringList{QStringLiteral("Export failed. Please try again.")});
  EXPECT_TRUE(libraryRecords().isEmpty());
}

TEST(ExportStateText, ProgressShowsOnlyWhileRunningAndOnceMeasured) {
  // A share of 0.426 reads "42%", so the percentage is cut and not rounded, which would give 43.
  // 37.2 seconds become "about 40 s", and 250 seconds, a little over four minutes, become "about 4
  // min". A share of 0.0 counts as measured and shows "0%", whereas a running state without a
  // share shows nothing, like idle.
  const struct {
    ExportState state;
    bool known;
    const char* percent;
    const char* left;
  } cases[] = {
      {ExportState::runningState(), false, "", ""},
      {ExportState::runningState(0.0, std::nullopt), true, "0%", ""},
      {ExportState::runningState(0.426, 37.2), true, "42%", "about 40 s left"},
      {ExportState::runningState(0.1, 250.0), true, "10%", "about 4 min left"},
      {ExportState::idleState(), false, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.state.progressKnown(), c.known);
    EXPECT_EQ(c.state.progressPercent(), QString::fromUtf8(c.percent));
    EXPECT_EQ(c.state.progressTimeLeft(), QString::fromUtf8(c.left));
  }
  // The cutting affects the text only; the value behind the bar keeps its full precision.
  EXPECT_DOUBLE_EQ(ExportState::runningState(0.426, 37.2).progressValue(), 0.426);
}

TEST(ExportStateText, StatusMessageFollowsTheFailureKind) {
  struct Case {
    ExportState state;
    QString title;
    QString message;
    QString leave;
  };
  const QString working = ExportState::workingMessage;
  const QString fallback = ExportState::fallbackFailureMessage;
  // Only a failure changes the title, and only a running export offers to cancel. Engine and file
  // failures show their own message; an engine failure without one, and the kind "other" even with
  // one, show the fallback, so "bad_alloc" does not reach the user.
  const QList<Case> cases{
      {ExportState::idleState(), "Generating video...", working, "Back to editor"},
      {ExportState::runningState(), "Generating video...", working, "Cancel export"},
      {ExportState::finishedState(ExportResult{}), "Generating video...", working, "Back to editor"},
      {ExportState::failedState({ExportFailure::Kind::engine, QStringLiteral("No ffmpeg found")}), "Export not ready yet",
       "No ffmpeg found", "Back to editor"},
      {ExportState::failedState({ExportFailure::Kind::engine, std::nullopt}), "Export not ready yet", fallback,
       "Back to editor"},
      {ExportState::failedState({ExportFailure::Kind::file, QStringLiteral("Disk full")}), "Export not ready yet",
       "Disk full", "Back to editor"},
      {ExportState::failedState({ExportFailure::Kind::other, QStringLiteral("bad_alloc")}), "Export not ready yet",
       fallback, "Back to editor"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.state.statusTitle(), c.title);
    EXPECT_EQ(c.state.statusMessage(), c.message);
    EXPECT_EQ(c.state.leaveLabel(), c.leave);
  }
}

TEST(BackendReportBody, KeepsTheKeyOrderAndEscapesThePresetId) {
  EXPECT_EQ(BackendExportReporter::body(QStringLiteral("reels"), 12), QByteArray(R"({"presetId":"reels","duration":12})"));
  // The id holds a quote and a backslash. The body is parsed back instead of compared as bytes, so
  // any valid JSON escaping passes, while a missing escape would break the parse and give an empty
  // id.
  const QByteArray odd = BackendExportReporter::body(QStringLiteral("a\"b\\c"), 0);
  EXPECT_EQ(QJsonDocument::fromJson(odd).object().value(QStringLiteral("presetId")).toString(), QStringLiteral("a\"b\\c"));
}

}  // namespace
}  // namespace kav::test
