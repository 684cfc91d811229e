// The voice narration recorder in each of its phases. A scripted microphone stands in for the
// sound card: it speaks in a steady rhythm so the meter moves, and its clock runs ten times fast
// so the stopwatch shows a believable length after a short wait.
#include "../scenario.h"
#include "../shot_steps.h"

#include "core/storage/app_preferences.h"
#include "features/editor/narration/narration_services.h"
#include "features/editor/narration/narration_stopwatch.h"

#include <QFile>
#include <QCoro/QCoroTask>
#include <QTimer>
#include <cmath>

namespace kav::shots {
namespace {

class ScriptedMicrophone final : public AudioRecorder {
 public:
  explicit ScriptedMicrophone(bool granted) : m_granted(granted) {
    connect(&m_levels, &QTimer::timeout, this, [this] {
      ++m_step;
      // A voice-like level: syllables of varying height between short dips.
      const double syllable = std::fabs(std::sin(m_step * 0.55)) * (0.6 + 0.4 * std::sin(m_step * 0.13));
      // The syllable value stays between 0 and 1, so the level runs from -46 to -2. At step 1 it
      // is about 0.52 * 0.65 = 0.34, which gives about -31.
      emit levelMeasured(-46.0 + 44.0 * syllable);
    });
  }
  QCoro::Task<bool> requestPermission() override { co_return m_granted; }
  QCoro::Task<void> start(AudioRecordingConfig, QString path) override {
    m_path = path;
    m_levels.start(levelIntervalMs());
    co_return;
  }
  void pause() override { m_levels.stop(); }
  void resume() override { m_levels.start(levelIntervalMs()); }
  // The file holds only a few bytes of text, enough for the returned path to exist but not
  // playable sound. It is closed before the awaiting caller resumes, because a coroutine's locals
  // are destroyed before its final suspension.
  QCoro::Task<std::optional<QString>> stop() override {
    m_levels.stop();
    QFile file(m_path);
    if (file.open(QIODevice::WriteOnly)) file.write("take");
    co_return m_path;
  }
  void cancel() override { m_levels.stop(); }

 private:
  bool m_granted;
  QString m_path;
  QTimer m_levels;
  int m_step = 0;
};

class FastClock final : public Clock {
 public:
  // Scaling each reading by ten scales the differences too: the 1.5 seconds waited in
  // startAndSpeak count as about 15.
  qint64 nowMicroseconds() const override { return m_steady.nowMicroseconds() * 10; }

 private:
  SteadyClock m_steady;
};

class SilentPlayer final : public AudioPlayer {
 public:
  void play(const QString&) override {}
  void pause() override {}
  void stop() override {}
};

class NoSettings final : public AppSettingsOpener {
 public:
  void openAppSettings() override {}
};

std::function<void(const SeedContext&)> microphone(bool granted) {
  return [granted](const SeedContext& context) {
    QCoro::waitFor(appPreferences().setHasSeenOnboarding());
    // Copied by value because the factory is stored and may run after the seed's context reference
    // is no longer valid.
    const QString temporary = context.temporary;
    NarrationServices::install([granted, temporary] {
      struct Folder final : AppDirectories {
        QString path;
        QString documents() const override { return path; }
        QString downloads() const override { return path; }
        QString temporary() const override { return path; }
        QString applicationSupport() const override { return path; }
        QString videos() const override { return path; }
      };
      auto folder = std::make_shared<Folder>();
      folder->path = temporary;
      // Only the stopwatch gets the fast clock; the general clock keeps real time. A finished
      // narration is accepted and dropped, so no project changes.
      return NarrationServices{
          .makeRecorder = [granted] { return std::unique_ptr<AudioRecorder>(new ScriptedMicrophone(granted)); },
          .makePlayer = [] { return std::unique_ptr<AudioPlayer>(new SilentPlayer()); },
          .clock = std::make_shared<SystemClock>(),
          .stopwatchClock = std::make_shared<FastClock>(),
          .directories = folder,
          .settingsOpener = std::make_shared<NoSettings>(),
          .setNarration = [](QString) -> QCoro::Task<void> { co_return; },
      };
    });
  };
}

void startAndSpeak(QQuickWindow* window) {
  clickAccessible(window, QStringLiteral("Start Recording"));
  waitMs(1500);
}

void addNarrationScenario(const char* name, bool granted, std::function<void(QQuickWindow*)> steps = {}) {
  Scenario scenario;
  scenario.name = QString::fromLatin1(name);
  scenario.seed = microphone(granted);
  scenario.route = QStringLiteral("/voice-narration");
  scenario.steps = std::move(steps);
  addScenario(scenario);
}

bool registerNarrationScenarios() {
  addNarrationScenario("narration-idle", true);
  addNarrationScenario("narration-recording", true, startAndSpeak);
  addNarrationScenario("narration-paused", true, [](QQuickWindow* window) {
    startAndSpeak(window);
    clickAccessible(window, QStringLiteral("Pause"));
    waitMs(300);
  });
  addNarrationScenario("narration-recorded", true, [](QQuickWindow* window) {
    startAndSpeak(window);
    clickAccessible(window, QStringLiteral("Stop"));
    waitMs(300);
  });
  // With permission refused, the click is not followed by the speaking time, only by a short wait
  // for the page to react.
  addNarrationScenario("narration-permission-denied", false, [](QQuickWindow* window) {
    clickAccessible(window, QStringLiteral("Start Recording"));
    waitMs(300);
  });
  return true;
}

const bool narrationScenariosRegistered = registerNarrationScenarios();

}  // namespace
}  // namespace kav::shots
