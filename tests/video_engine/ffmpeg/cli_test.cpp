// kavendum-cli: its command line and the real binary on tiny media.
#include "cli_options.h"
#include "media_fixtures.h"
#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/types.h>

namespace kav::cli {
namespace {

CliRequest parsed(const QStringList& arguments) {
  const auto result = parseCommandLine(arguments);
  if (const QString* error = std::get_if<QString>(&result)) ADD_FAILURE() << error->toStdString();
  return std::get_if<CliRequest>(&result) ? std::get<CliRequest>(result) : CliRequest{};
}

TEST(CliOptionsTest, DefaultsFollowTheApp) {
  const CliRequest slideshow = parsed({"slideshow", "a.jpg", "b.mp4"});
  EXPECT_EQ(slideshow.width, 1080);
  EXPECT_EQ(slideshow.height, 1920);
  EXPECT_EQ(slideshow.mode, ResizeMode::fit);
  EXPECT_EQ(slideshow.totalSeconds, 10);
  EXPECT_EQ(slideshow.inputs, (QStringList{"a.jpg", "b.mp4"}));
  EXPECT_EQ(parsed({"silence", "v.mp4"}).speed, 1);
  EXPECT_DOUBLE_EQ(parsed({"silence", "v.mp4"}).sensitivity, 0.5);
  EXPECT_EQ(parsed({"speed", "v.mp4"}).speed, 2);

  const CliRequest full = parsed({"slideshow", "--size", "64x112", "--mode", "fill", "--durations", "3,2,5", "--total", "7",
                                  "--audio", "s.m4a", "a.jpg"});
  EXPECT_EQ(full.width, 64);
  EXPECT_EQ(full.mode, ResizeMode::fill);
  EXPECT_EQ(full.durations, (QList<int>{3, 2, 5}));
  EXPECT_EQ(full.totalSeconds, 7);
  EXPECT_EQ(full.audio, QStringLiteral("s.m4a"));
  EXPECT_TRUE(parsed({"speed", "--mute", "--speed", "4", "v.mp4"}).mute);
}

TEST(CliOptionsTest, LayersTakeTheirKindFromTheExtensionUnlessGiven) {
  EXPECT_EQ(parseReelLayer(QStringLiteral("clip.mp4")), (ReelLayerSpec{"clip.mp4", false, 0, 0, 1}));
  EXPECT_EQ(parseReelLayer(QStringLiteral("p.png:0.1:0.2:0.5")), (ReelLayerSpec{"p.png", true, 0.1, 0.2, 0.5}));
  EXPECT_EQ(parseReelLayer(QStringLiteral("odd.bin:0:0:1:video")), (ReelLayerSpec{"odd.bin", false, 0, 0, 1}));
  EXPECT_EQ(parseReelLayer(QStringLiteral("C:/x/p.png:0:0:1")), (ReelLayerSpec{"C:/x/p.png", true, 0, 0, 1}));
  EXPECT_EQ(parseReelLayer(QStringLiteral("p.png:image")), std::nullopt);
  EXPECT_EQ(parseWatermarkLayer(QStringLiteral("logo.png:0.5:0.5:0.2:3:2")),
            (WatermarkLayerSpec{"logo.png", true, 0.5, 0.5, 0.2, 3, 2}));
  EXPECT_EQ(parseWatermarkLayer(QStringLiteral("logo.png:0.5:0.5:0.2")), std::nullopt);
}

TEST(CliOptionsTest, MistakesAreRefused) {
  const QList<QStringList> wrong = {
      {"render", "a.jpg"},         {"slideshow"},                     {"slideshow", "--size", "big", "a.jpg"},
      {"slideshow", "--mute", "a"}, {"silence", "--speed", "5", "v"}, {"silence", "--sensitivity", "2", "v"},
      {"speed", "a.mp4", "b.mp4"},  {"reel", "--duration", "3"},      {"watermark", "v.mp4", "--layer", "x.png"},
      {"probe"},                    {"slideshow", "--total"},
  };
  for (const QStringList& arguments : wrong)
    EXPECT_TRUE(std::holds_alternative<QString>(parseCommandLine(arguments))) << arguments.join(' ').toStdString();
  EXPECT_EQ(parsed({"--help"}).command, QStringLiteral("help"));
  EXPECT_TRUE(usageText().contains(QStringLiteral("--new-audio")));
}

// The real binary with HOME in a temporary folder, so outputs land there.
class CliProcessTest : public ::testing::Test {
 protected:
  QTemporaryDir home;
  QString exports() const { return QDir(home.path()).filePath(QStringLiteral("Documents/Kavendum Exports")); }

  void start(QProcess& process, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home.path()).filePath(QStringLiteral(".config")));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KAV_CLI_PATH), arguments);
  }
  int runToEnd(QProcess& process, const QStringList& arguments) {
    start(process, arguments);
    process.waitForFinished(120000);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }
};

TEST_F(CliProcessTest, SlideshowPrintsTheOutputAndProbeReadsIt) {
  QProcess slideshow;
  ASSERT_EQ(runToEnd(slideshow, {"slideshow", "--size", "64x112", "--durations", "1,2", test::MediaFixtures::photoPng(),
                                 test::MediaFixtures::clipWithSound()}),
            0);
  const QString output = QString::fromLocal8Bit(slideshow.readAllStandardOutput()).trimmed();
  EXPECT_TRUE(output.startsWith(exports())) << output.toStdString();
  EXPECT_TRUE(QFile::exists(output));
  EXPECT_TRUE(slideshow.readAllStandardError().contains("100% done: Export complete"));

  QProcess probe;
  ASSERT_EQ(runToEnd(probe, {"probe", output}), 0);
  EXPECT_EQ(probe.readAllStandardOutput().trimmed(), QByteArray("3"));
}

TEST_F(CliProcessTest, FailuresExitNonZeroWithTheErrorText) {
  QProcess watermark;
  EXPECT_EQ(runToEnd(watermark, {"watermark", "--duration", "1", QDir(home.path()).filePath("none.mp4"), "--layer",
                                 "x.png:0:0:0.5:0:1"}),
            1);
  EXPECT_TRUE(watermark.readAllStandardError().contains("ffmpeg_failed"));
  EXPECT_TRUE(watermark.readAllStandardOutput().isEmpty());

  QProcess probe;
  EXPECT_EQ(runToEnd(probe, {"probe", QDir(home.path()).filePath("none.mp4")}), 1);
  EXPECT_TRUE(probe.readAllStandardOutput().isEmpty());

  // Not a video: refused, and nothing lands in the exports folder.
  const QString text = QDir(home.path()).filePath(QStringLiteral("notes.mp4"));
  QFile notes(text);
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.write("no media here\n");
  notes.close();
  for (const char* command : {"silence", "speed"}) {
    QProcess run;
    EXPECT_EQ(runToEnd(run, {command, "--size", "64x112", text}), 1) << command;
    EXPECT_TRUE(run.readAllStandardOutput().isEmpty()) << command;
    EXPECT_TRUE(run.readAllStandardError().contains("ffmpeg_failed")) << command;
    EXPECT_TRUE(QDir(exports()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty()) << command;
  }
}

TEST_F(CliProcessTest, InterruptCancelsAndLeavesNoWorkFolder) {
  QProcess slideshow;
  start(slideshow, {"slideshow", "--size", "64x112", "--total", "900", test::MediaFixtures::clipWithSound()});
  // Wait for the first progress line: the segment run is under way by then.
  slideshow.setReadChannel(QProcess::StandardError);
  QByteArray errorOutput;
  while (!errorOutput.contains("Preparing desktop export") && slideshow.waitForReadyRead(30000))
    errorOutput += slideshow.readAllStandardError();
  ASSERT_TRUE(errorOutput.contains("Preparing desktop export"));
  ::kill(pid_t(slideshow.processId()), SIGINT);
  ASSERT_TRUE(slideshow.waitForFinished(60000));
  errorOutput += slideshow.readAllStandardError();
  EXPECT_EQ(slideshow.exitCode(), 130);
  EXPECT_TRUE(errorOutput.contains("export_cancelled"));
  EXPECT_TRUE(QDir(exports()).entryList({QStringLiteral("work-*")}, QDir::Dirs).isEmpty());
  EXPECT_TRUE(QDir(exports()).entryList({QStringLiteral("*.mp4")}, QDir::Files).isEmpty());
}

}  // namespace
}  // namespace kav::cli
