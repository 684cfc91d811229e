// The recorder screen in a real window: each phase shows its texts and buttons, and the buttons
// drive the flow.
#include "features/editor/narration/voice_narration_view_model.h"

#include "core/navigation/navigation.h"
#include "core/design/font_registry.h"
#include "fake_narration_services.h"
#include "support/fake_clock.h"
#include "support/temp_app_directories.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickView>
#include <QTest>

namespace kav {
namespace {

using test::FakeAudioRecorder;

const QUrl kScreen(QStringLiteral("qrc:/qt-project.org/imports/Kavendum/Narration/qml/VoiceNarrationScreen.qml"));

// Copied into the fake recorder when the factory builds it. The defaults describe the good case:
// permission granted and a start that succeeds.
struct ScreenOptions {
  bool grant = true;
  bool failStart = false;
};

// The parameter is the window size, so each test body runs once per size listed at the end of the
// file.
class VoiceNarrationScreenTest : public ::testing::TestWithParam<QSize> {
 protected:
  // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this method, so
  // tests wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
  void open(ScreenOptions options = {}) {
    installNavigationSingletons();
    fonts::loadAll();
    // Installed before setSource, so the factories are in place by the time QML builds the screen
    // and its view model.
    NarrationServices::install([this, options] {
      return NarrationServices{
          .makeRecorder = [this, options] {
            auto recorder = std::make_unique<FakeAudioRecorder>();
            recorder->grantPermission = options.grant;
            recorder->failStart = options.failStart;
            m_recorder = recorder.get();
            return std::unique_ptr<AudioRecorder>(std::move(recorder));
          },
          .makePlayer = [] { return std::unique_ptr<AudioPlayer>(std::make_unique<test::FakeAudioPlayer>()); },
          .clock = m_clock,
          .stopwatchClock = m_clock,
          .directories = m_directories,
          .settingsOpener = m_opener,
          .setNarration = [](QString) -> QCoro::Task<void> { co_return; },
      };
    });
    m_view = std::make_unique<QQuickView>();
    // The root item takes the window's size, which lets the test parameter decide the layout.
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->resize(GetParam());
    m_view->setSource(kScreen);
    ASSERT_EQ(m_view->status(), QQuickView::Ready) << m_view->errors().value(0).toString().toStdString();
    m_view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    m_viewModel = m_view->rootObject()->findChild<VoiceNarrationViewModel*>();
    ASSERT_NE(m_viewModel, nullptr);
  }
  // The view goes first, while its services are still installed. The empty factory then replaces
  // the lambda that captured this fixture, so no dangling pointer stays behind in the process-wide
  // slot.
  void TearDown() override {
    m_view.reset();
    NarrationServices::install({});
  }

  // The visible item whose `text` is exactly `text`, or null.
  QQuickItem* shown(const QString& text) const { return find(m_view->rootObject(), text); }
  // Depth first, parent before children. A hidden item ends the search of its whole branch, while
  // an item of zero width is only passed over and its children are still searched.
  static QQuickItem* find(QQuickItem* item, const QString& text) {
    if (!item || !item->isVisible()) return nullptr;
    if (item->property("text").toString() == text && item->width() > 0) return item;
    for (QQuickItem* child : item->childItems())
      if (QQuickItem* found = find(child, text)) return found;
    return nullptr;
  }
  void click(const QString& text) {
    QQuickItem* item = shown(text);
    ASSERT_NE(item, nullptr) << "no visible \"" << text.toStdString() << "\"";
    // Labels sit inside their buttons; a click at the label's centre reaches the button.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // The view fills its window with the scene, so scene coordinates serve as window coordinates
    // here.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centre.toPoint());
    // Runs the event loop for a moment so that bindings and queued work settle; callers read the
    // phase and the texts straight afterwards.
    QTest::qWait(50);
  }
  // EXPECT rather than ASSERT, so one run names all the missing texts. The literals hold
  // characters such as the ellipsis and are therefore read as UTF-8.
  void expectShown(std::initializer_list<const char*> texts) {
    for (const char* text : texts) EXPECT_NE(shown(QString::fromUtf8(text)), nullptr) << text;
  }
  void expectHidden(std::initializer_list<const char*> texts) {
    for (const char* text : texts) EXPECT_EQ(shown(QString::fromUtf8(text)), nullptr) << text;
  }

  // Serves as both the wall clock and the stopwatch clock, so one advance moves the two together.
  std::shared_ptr<test::FakeClock> m_clock = std::make_shared<test::FakeClock>();
  std::shared_ptr<test::TempAppDirectories> m_directories = std::make_shared<test::TempAppDirectories>();
  std::shared_ptr<test::FakeSettingsOpener> m_opener = std::make_shared<test::FakeSettingsOpener>();
  FakeAudioRecorder* m_recorder = nullptr;
  VoiceNarrationViewModel* m_viewModel = nullptr;
  std::unique_ptr<QQuickView> m_view;
};

TEST_P(VoiceNarrationScreenTest, ButtonsWalkThroughTheRecordingPhases) {
  ASSERT_NO_FATAL_FAILURE(open());
  expectShown({"Voice Narration", "Your recording stays on your device and is used only to create your video.",
               "Record your voice", "Start Recording"});

  click("Start Recording");
  ASSERT_EQ(m_viewModel->state().phase, NarrationPhase::recording);
  // 65 minutes in microseconds is 3,900,000,000, too large for a 32-bit int, hence the LL. The
  // screen must show it as "65:00", without folding minutes into hours.
  m_clock->advance(65 * 60'000'000LL);
  // Asks for the new reading at once instead of depending on the screen's own refresh.
  m_viewModel->refreshElapsed();
  QTest::qWait(20);
  expectShown({"Recording…", "65:00", "Pause", "Stop", "Cancel"});
  expectHidden({"Start Recording"});

  click("Pause");
  expectShown({"Paused", "Resume"});
  click("Resume");
  expectShown({"Recording…"});

  click("Stop");
  ASSERT_EQ(m_viewModel->state().phase, NarrationPhase::recorded);
  // The duration is still 65:00 after pause and resume, because the fake clock moves only when the
  // test advances it.
  expectShown({"Your narration", "Duration 65:00", "Use This Recording", "Re-record", "Remove Audio"});

  click("Re-record");
  EXPECT_EQ(m_viewModel->state().phase, NarrationPhase::idle);
  expectShown({"Start Recording"});
}

TEST_P(VoiceNarrationScreenTest, RefusedMicrophoneShowsTheSettingsCard) {
  ASSERT_NO_FATAL_FAILURE(open({.grant = false}));
  // Refusal shows up only on the attempt to record, so the click has to come before the card is
  // looked for.
  click("Start Recording");
  expectShown({"Microphone access is off",
               "Kavendum needs microphone access to record your narration. Turn it on in Settings, then come back to record.",
               "Open Settings"});
  click("Open Settings");
  EXPECT_EQ(m_opener->opened, 1);
}

TEST_P(VoiceNarrationScreenTest, StartFailureShowsASnackMessage) {
  ASSERT_NO_FATAL_FAILURE(open({.failStart = true}));
  click("Start Recording");
  // The start button must still be there beside the message, so that the user can try again.
  expectShown({"Recording could not start. Please try again.", "Start Recording"});
}

// The lambda names the runs: 1280 is at least 900 and gives "desktop", 412 gives "narrow". The
// names must differ within the suite.
INSTANTIATE_TEST_SUITE_P(DesktopAndNarrow, VoiceNarrationScreenTest,
                         ::testing::Values(QSize(1280, 800), QSize(412, 892)),
                         [](const auto& info) { return info.param.width() >= 900 ? "desktop" : "narrow"; });

}  // namespace
}  // namespace kav
