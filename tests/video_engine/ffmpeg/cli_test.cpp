// kavendum-cli: its command line and the real binary on tiny media.
#include "cli_options.h"
#include "media_fixtures.h"
#include "qt_printers.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/types.h>

namespace kav::cli {
namespace {

// Unwraps a parse that should succeed. On an error it records a failure and returns a default
// request, so the calling test goes on; an ASSERT could not be used here because the function
// returns a value.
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
  // Relative inputs are resolved against the current folder while parsing, so the expected paths
  // are built the same way.
  EXPECT_EQ(slideshow.inputs, (QStringList{QDir::current().absoluteFilePath("a.jpg"), QDir::current().absoluteFilePath("b.mp4")}));
  EXPECT_TRUE(slideshow.volumes.isEmpty()) << "every item at full volume";
  // Volumes go with the inputs in order: the first plays in full, the second at half, the third
  // silent.
  EXPECT_EQ(parsed({"slideshow", "--volumes", "1,0.5,0", "a.jpg", "b.mp4", "c.mp4"}).volumes,
            (QList<double>{1.0, 0.5, 0.0}));
  // The default speed depends on the command: cutting silence leaves the pace alone, while the
  // speed command doubles it.
  EXPECT_EQ(parsed({"silence", "v.mp4"}).speed, 1);
  EXPECT_DOUBLE_EQ(parsed({"silence", "v.mp4"}).sensitivity, 0.5);
  EXPECT_EQ(parsed({"speed", "v.mp4"}).speed, 2);

  // Three durations with a single input are accepted by the parser, unlike a list of volumes
  // longer than the inputs, which the refusals below cover.
  const CliRequest full = parsed({"slideshow", "--size", "64x112", "--mode", "fill", "--durations", "3,2,5", "--total", "7",
                                  "--audio", "s.m4a", "a.jpg"});
  EXPECT_EQ(full.width, 64);
  EXPECT_EQ(full.mode, ResizeMode::fill);
  EXPECT_EQ(full.durations, (QList<int>{3, 2, 5}));
  EXPECT_EQ(full.totalSeconds, 7);
  EXPECT_EQ(full.audio, QDir::current().absoluteFilePath("s.m4a"));
  EXPECT_TRUE(parsed({"speed", "--mute", "--speed", "4", "v.mp4"}).mute);

  // The value -42.5 starts with a dash and must still be read as the threshold, not as an option.
  // The margin of 80 reaches the side before speech, while the separate option sets 200 for the
  // side after it.
  const CliRequest tuned = parsed({"silence", "--threshold", "-42.5", "--min-silence", "250", "--margin", "80",
                                   "--margin-after", "200", "--cuts", "c.mlt", "--dry-run", "--speed", "1.25", "v.mp4"});
  EXPECT_EQ(tuned.thresholdDb, -42.5);
  EXPECT_EQ(tuned.minSilenceMs, 250);
  EXPECT_EQ(tuned.marginBeforeMs, 80);
  EXPECT_EQ(tuned.marginAfterMs, 200);
  EXPECT_EQ(tuned.cutsPath, QDir::current().absoluteFilePath("c.mlt"));
  EXPECT_TRUE(tuned.dryRun);
  EXPECT_DOUBLE_EQ(tuned.speed, 1.25);
}

TEST(CliOptionsTest, LayersTakeTheirKindFromTheExtensionUnlessGiven) {
  // A bare path takes the defaults: position 0, 0 and a last value of 1. The false says that .mp4
  // is not an image.
  EXPECT_EQ(parseReelLayer(QStringLiteral("clip.mp4")), (ReelLayerSpec{"clip.mp4", false, 0, 0, 1}));
  EXPECT_EQ(parseReelLayer(QStringLiteral("p.png:0.1:0.2:0.5")), (ReelLayerSpec{"p.png", true, 0.1, 0.2, 0.5}));
  // The extension .bin tells nothing about the kind, so the fifth field names it.
  EXPECT_EQ(parseReelLayer(QStringLiteral("odd.bin:0:0:1:video")), (ReelLayerSpec{"odd.bin", false, 0, 0, 1}));
  // The colon after the drive letter belongs to the path, so a spec cannot simply be split at its
  // first colon.
  EXPECT_EQ(parseReelLayer(QStringLiteral("C:/x/p.png:0:0:1")), (ReelLayerSpec{"C:/x/p.png", true, 0, 0, 1}));
  // A kind is accepted only after the three numbers; on its own it makes the spec invalid.
  EXPECT_EQ(parseReelLayer(QStringLiteral("p.png:image")), std::nullopt);
  EXPECT_EQ(parseWatermarkLayer(QStringLiteral("logo.png:0.5:0.5:0.2:3:2")),
            (WatermarkLayerSpec{"logo.png", true, 0.5, 0.5, 0.2, 3, 2}));
  // A watermark needs its two extra numbers as well. The three that are enough for a reel layer
  // are refused here.
  EXPECT_EQ(parseWatermarkLayer(QStringLiteral("logo.png:0.5:0.5:0.2")), std::nullopt);
}

TEST(CliOptionsTest, MistakesAreRefused) {
  // Covers an unknown command, missing inputs, too many inputs, an option of another command, a
  // missing option value, a missing or incomplete layer, and values that are malformed or out of
  // range. Volumes must lie within 0 to 1 and may not outnumber the inputs: 1,0.5 for a single
  // file is refused.
  const QList<QStringList> wrong = {
      {"render", "a.jpg"},         {"slideshow"},                     {"slideshow", "--size", "big", "a.jpg"},
      {"slideshow", "--mute", "a"}, {"silence", "--speed", "5", "v"}, {"silence", "--sensitivity", "2", "v"},
      {"speed", "a.mp4", "b.mp4"},  {"reel", "--duration", "3"},      {"watermark", "v.mp4", "--layer", "x.png"},
      {"probe"},                    {"slideshow", "--total"},
      {"slideshow", "--volumes", "1,0.5", "a.mp4"}, {"slideshow", "--volumes", "1.5", "a.mp4"},
      {"slideshow", "--volumes", "-0.1", "a.mp4"},  {"slideshow", "--volumes", "loud", "a.mp4"},
      {"silence", "--volumes", "1", "v.mp4"},
  };
  for (const QStringList& arguments : wrong)
    EXPECT_TRUE(std::holds_alternative<QString>(parseCommandLine(arguments))) << arguments.join(' ').toStdString();
  // Asking for help is a successful parse with its own command, not an error.
  EXPECT_EQ(parsed({"--help"}).command, QStringLiteral("help"));
  EXPECT_TRUE(usageText().contains(QStringLiteral("--new-audio")));
  EXPECT_TRUE(usageText().contains(QStringLiteral("--volumes")));
}

TEST(CliOptionsTest, SizesLengthsAndSpeedsOutsideTheirRangesAreRefused) {
  // Each bound is tried from both sides where it matters: 16x8192 passes, while 14 and 8194, both
  // even, fail only for their range. With two mistakes the message names the one that comes first
  // on the command line, so --total is reported before the odd size. A repeated option is checked
  // each time, so a good first --size does not hide a bad second one. Speeds go in quarters: 2.5
  // passes, 1.3 does not.
  const struct {
    QStringList arguments;
    const char* said;  // nullptr: accepted
  } cases[] = {
      {{"slideshow", "--size", "63x112", "a.jpg"}, "must be even"},
      {{"slideshow", "--size", "64x111", "a.jpg"}, "must be even"},
      {{"slideshow", "--size", "14x112", "a.jpg"}, "16 to 8192"},
      {{"slideshow", "--size", "64x8194", "a.jpg"}, "16 to 8192"},
      {{"slideshow", "--size", "99999999x64", "a.jpg"}, "WIDTHxHEIGHT"},
      {{"slideshow", "--size", "16x8192", "a.jpg"}, nullptr},
      {{"slideshow", "--total", "86401", "a.jpg"}, "0 to 86400"},
      {{"slideshow", "--total", "-1", "a.jpg"}, "0 to 86400"},
      {{"slideshow", "--total", "0", "a.jpg"}, nullptr},
      {{"slideshow", "--durations", "3,86401", "a.jpg", "b.jpg"}, "0 to 86400"},
      {{"reel", "--duration", "90000", "--layer", "p.png"}, "0 to 86400"},
      {{"watermark", "--duration", "86400", "v.mp4", "--layer", "p.png:0:0:1:0:1"}, nullptr},
      {{"speed", "--speed", "0", "v.mp4"}, "1 to 4"},
      {{"silence", "--speed", "5", "v.mp4"}, "1 to 4"},
      {{"speed", "--speed", "4", "v.mp4"}, nullptr},
      {{"slideshow", "--size=16x8192", "a.jpg"}, nullptr},
      {{"slideshow", "--total", "86401", "--size", "63x112", "a.jpg"}, "--total"},
      {{"slideshow", "--size", "64x112", "--size", "63x112", "a.jpg"}, "must be even"},
      {{"slideshow", "--loud", "a.jpg"}, "unknown option for slideshow: --loud"},
      {{"slideshow", "a.jpg", "--total"}, "--total"},
      {{"speed", "--speed", "2.5", "v.mp4"}, nullptr},
      {{"speed", "--speed", "1.3", "v.mp4"}, "steps of 0.25"},
      {{"silence", "--threshold", "5", "v.mp4"}, "-90 to 0"},
      {{"silence", "--min-silence", "-1", "v.mp4"}, "whole milliseconds"},
      {{"silence", "--margin", "0.5", "v.mp4"}, "whole milliseconds"},
      {{"silence", "--cuts", "c.txt", "v.mp4"}, ".fcpxml or .mlt"},
      {{"speed", "--dry-run", "v.mp4"}, "unknown option"},
  };
  for (const auto& c : cases) {
    const auto result = parseCommandLine(c.arguments);
    const QString* error = std::get_if<QString>(&result);
    if (!c.said) {
      EXPECT_FALSE(error) << c.arguments.join(' ').toStdString() << ": " << (error ? error->toStdString() : "");
    } else {
      // Has to be an ASSERT, since the next lines dereference the pointer.
      ASSERT_TRUE(error) << c.arguments.join(' ').toStdString();
      EXPECT_TRUE(error->contains(QLatin1String(c.said))) << error->toStdString();
      // The binary prints a mistake as a single line, so the parser's text may not contain a
      // break.
      EXPECT_FALSE(error->contains(QLatin1Char('\n')));
    }
  }
}

TEST(CliOptionsTest, EveryPathIsAbsoluteAndDoubleDashEndsTheOptions) {
  const QDir here = QDir::current();
  // Before the double dash, -x.jpg is an input because it matches no option, and -s.m4a is the
  // value that --audio takes. After it, even --size and -h are plain file names.
  const CliRequest request = parsed({"slideshow", "--audio", "-s.m4a", "-x.jpg", "--", "--size", "a:b.jpg", "-h"});
  EXPECT_EQ(request.inputs, (QStringList{here.absoluteFilePath("-x.jpg"), here.absoluteFilePath("--size"),
                                         here.absoluteFilePath("a:b.jpg"), here.absoluteFilePath("-h")}));
  EXPECT_EQ(request.audio, here.absoluteFilePath("-s.m4a"));
  // Still the default width, which shows that the --size after the double dash was not applied.
  EXPECT_EQ(request.width, 1080);
  EXPECT_EQ(parsed({"speed", "--new-audio", "n:a.m4a", "v.mp4"}).newAudio, here.absoluteFilePath("n:a.m4a"));
  // The path inside a layer spec is made absolute too, after the numbers are split off, so a colon
  // in the file name survives.
  EXPECT_EQ(parsed({"reel", "--layer", "p:q.png:0:0:1"}).reelLayers.front().path, here.absoluteFilePath("p:q.png"));
  EXPECT_EQ(parsed({"watermark", "/v.mp4", "--layer", "-l.png:0:0:1:0:1"}).watermarkLayers.front().path,
            here.absoluteFilePath("-l.png"));
  // Without -h this line would be refused for having no input, so help takes precedence over that
  // check.
  EXPECT_EQ(parsed({"slideshow", "-h"}).command, QStringLiteral("help"));
  // Options may stand between inputs, and the two lists join in the order given: 1, then 2,3.
  EXPECT_EQ(parsed({"slideshow", "a.jpg", "--durations", "1", "b.jpg", "--durations", "2,3"}).durations,
            (QList<int>{1, 2, 3}))
      << "a repeated list option adds to the list";
}

// The real binary with HOME in a temporary folder, so outputs land there.
class CliProcessTest : public ::testing::Test {
 public:
  // GoogleTest builds a new fixture for each test, so each one starts with an empty home that is
  // deleted along with it.
  QTemporaryDir home;
  QString exports() const { return QDir(home.path()).filePath(QStringLiteral("Documents/Kavendum Exports")); }

  // Only starts the process, so that a test can watch or stop it midway; runToEnd() is for those
  // that just need the result.
  void start(QProcess& process, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    // A documents folder set in the environment of whoever runs the tests would take the place of
    // the one under HOME, and the outputs would land outside the temporary folder. The config
    // folder is moved for the same reason, as it can name a documents folder too.
    environment.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home.path()).filePath(QStringLiteral(".config")));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KAV_CLI_PATH), arguments);
  }
  int runToEnd(QProcess& process, const QStringList& arguments) {
    start(process, arguments);
    process.waitForFinished(120000);
    // A crash becomes -1, which no normal exit gives, so it cannot pass for one of the expected
    // codes.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }
};

TEST_F(CliProcessTest, SlideshowPrintsTheOutputAndProbeReadsIt) {
  QProcess slideshow;
  // The photo is shown for 1 s and the clip for 2 s, so the result lasts 3 s, the number the probe
  // prints below.
  ASSERT_EQ(runToEnd(slideshow, {"slideshow", "--size", "64x112", "--durations", "1,2", test::MediaFixtures::photoPng(),
                                 test::MediaFixtures::clipWithSound()}),
            0);
  // Standard output holds the path alone, since progress goes to standard error; a script can use
  // it as it is.
  const QString output = QString::fromLocal8Bit(slideshow.readAllStandardOutput()).trimmed();
  EXPECT_TRUE(output.startsWith(exports())) << output.toStdString();
  EXPECT_TRUE(QFile::exists(output));
  EXPECT_TRUE(slideshow.readAllStandardError().contains("100% done: Export complete"));

  QProcess probe;
  // Feeding the printed path straight to a second run proves that it names a finished, readable
  // video.
  ASSERT_EQ(runToEnd(probe, {"probe", output}), 0);
  EXPECT_EQ(probe.readAllStandardOutput().trimmed(), QByteArray("3"));
}

TEST_F(CliProcessTest, DryRunPrintsTheKeptRangesAndWritesTheTimelineWithoutRendering) {
  QTemporaryDir work;
  const QString timeline = work.filePath(QStringLiteral("cuts.fcpxml"));
  QProcess dryRun;
  // Unequal margins make it visible which side of the pause each one applies to.
  ASSERT_EQ(runToEnd(dryRun, {"silence", "--dry-run", "--margin-before", "0", "--margin-after", "250", "--cuts", timeline,
                              test::MediaFixtures::talkWithGap()}),
            0);
  const QStringList lines = QString::fromUtf8(dryRun.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
  // The first line is the plan as JSON, the second the summary for people. The size is asserted
  // because both are indexed below.
  ASSERT_EQ(lines.size(), 2);
  const QJsonObject plan = QJsonDocument::fromJson(lines[0].toUtf8()).object();
  EXPECT_NEAR(plan[QStringLiteral("durationSeconds")].toDouble(), 10.0, 0.05);
  const QJsonArray kept = plan[QStringLiteral("kept")].toArray();
  // Each kept range is a pair of start and end in seconds, so kept[0][1] is where the pause begins
  // to be cut and kept[1][0] where it stops.
  ASSERT_EQ(kept.size(), 2);
  // Silence from about 4 to 6 s: nothing kept before speech, a quarter second after it.
  EXPECT_NEAR(kept[0].toArray()[1].toDouble(), 4.25, 0.05);
  EXPECT_NEAR(kept[1].toArray()[0].toDouble(), 6.0, 0.05);
  // About 1.85 s of silence, less the quarter second kept after speech.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Removes 1 pause \u00b7 1\\.[5-8] s shorter$")).match(lines[1]).hasMatch())
      << lines[1].toStdString();
  EXPECT_TRUE(QFile::exists(timeline));
  // The folder may exist as long as it is empty, so creating it early is no failure but writing
  // into it is.
  EXPECT_FALSE(QDir(exports()).exists() && !QDir(exports()).isEmpty()) << "a dry run renders nothing";

  QProcess unreadable;
  // The command line itself is in order, so this is a failure of the run with code 1, not a
  // mistake in usage with code 2.
  EXPECT_EQ(runToEnd(unreadable, {"silence", "--dry-run", work.filePath(QStringLiteral("gone.mp4"))}), 1);
  EXPECT_TRUE(unreadable.readAllStandardError().contains("not a video that can be read"));
}

TEST_F(CliProcessTest, OddFileNamesAreFilesAndMistakesExitWithTwo) {
  QTemporaryDir work;
  // One name looks like an option and the other contains the separator of layer specs; both must
  // reach FFmpeg as ordinary files.
  for (const char* name : {"-x.jpg", "a:b.jpg"}) ASSERT_TRUE(QFile::copy(test::MediaFixtures::photoJpeg(), work.filePath(name)));
  QProcess slideshow;
  // The names are passed without a folder, so the process has to run where the copies are.
  slideshow.setWorkingDirectory(work.path());
  ASSERT_EQ(runToEnd(slideshow, {"slideshow", "--size", "64x112", "--total", "2", "--", "-x.jpg", "a:b.jpg"}), 0)
      << slideshow.readAllStandardError().toStdString();
  const QString output = QString::fromLocal8Bit(slideshow.readAllStandardOutput()).trimmed();
  EXPECT_NEAR(test::probeMedia(output).value_or(test::MediaInfo{}).durationSeconds, 2.0, 0.1);

  QProcess mistake;
  // The odd width is refused while parsing, so a.jpg does not have to exist.
  EXPECT_EQ(runToEnd(mistake, {"slideshow", "--size", "65x112", "a.jpg"}), 2);
  const QByteArray said = mistake.readAllStandardError();
  // A mistake gives a single line, without the usage text after it, and leaves standard output
  // empty.
  EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
  EXPECT_TRUE(said.contains("must be even")) << said.toStdString();
  EXPECT_TRUE(mistake.readAllStandardOutput().isEmpty());
}

TEST_F(CliProcessTest, FailuresExitNonZeroWithTheErrorText) {
  QProcess watermark;
  // The layer spec is complete, so parsing succeeds and the missing video is what fails. Here the
  // error's code does appear in the output, unlike in the text meant for users.
  EXPECT_EQ(runToEnd(watermark, {"watermark", "--duration", "1", QDir(home.path()).filePath("none.mp4"), "--layer",
                                 "x.png:0:0:0.5:0:1"}),
            1);
  EXPECT_TRUE(watermark.readAllStandardError().contains("ffmpeg_failed"));
  EXPECT_TRUE(watermark.readAllStandardOutput().isEmpty());

  QProcess probe;
  EXPECT_EQ(runToEnd(probe, {"probe", QDir(home.path()).filePath("none.mp4")}), 1);
  // Nothing on standard output means that a caller reading it cannot take an error for a duration.
  EXPECT_TRUE(probe.readAllStandardOutput().isEmpty());

  // Not a video: refused, and nothing lands in the exports folder.
  const QString text = QDir(home.path()).filePath(QStringLiteral("notes.mp4"));
  QFile notes(text);
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.write("no media here\n");
  notes.close();
  for (const char* command : {"silence", "speed"}) {
    QProcess run;
    // Both commands accept --size, so the exit code 1 comes from the file's content and not from
    // the options.
    EXPECT_EQ(runToEnd(run, {command, "--size", "64x112", text}), 1) << command;
    EXPECT_TRUE(run.readAllStandardOutput().isEmpty()) << command;
    EXPECT_TRUE(run.readAllStandardError().contains("ffmpeg_failed")) << command;
    // Listing a folder that does not exist gives an empty list, so this holds whether or not the
    // run created the exports folder.
    EXPECT_TRUE(QDir(exports()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty()) << command;
  }
}

TEST_F(CliProcessTest, InterruptCancelsAndLeavesNoWorkFolder) {
  QProcess slideshow;
  // Fifteen minutes of video keep the encoder busy long enough for the signal to arrive in the
  // middle of the work.
  start(slideshow, {"slideshow", "--size", "64x112", "--total", "900", test::MediaFixtures::clipWithSound()});
  // Wait until the bar shows a measured share with the time left: the segment run is under way.
  slideshow.setReadChannel(QProcess::StandardError);
  QByteArray errorOutput;
  // Matches a bar such as "] 12% · about 3 min left". The time left is required because the
  // percentage alone could show up before anything was measured.
  const QRegularExpression measured(QStringLiteral("\\] +\\d+% \u00b7 about \\d+ (s|min) left"));
  // Output comes in pieces that can split a line, so the pattern is tried on everything collected
  // so far. The loop also ends when nothing new arrives for 30 s or the process exits, and the
  // ASSERT after it tells these cases apart.
  while (!measured.match(QString::fromUtf8(errorOutput)).hasMatch() && slideshow.waitForReadyRead(30000))
    errorOutput += slideshow.readAllStandardError();
  ASSERT_TRUE(measured.match(QString::fromUtf8(errorOutput)).hasMatch()) << errorOutput.toStdString();
  ::kill(pid_t(slideshow.processId()), SIGINT);
  // Cancelling takes a while, since the encoder must be stopped and the work folder removed before
  // the process exits.
  ASSERT_TRUE(slideshow.waitForFinished(60000));
  errorOutput += slideshow.readAllStandardError();
  // 130 is the shell's convention for an end by interrupt: 128 plus signal number 2. The process
  // exits with it by itself after cleaning up, so exitCode() is meaningful.
  EXPECT_EQ(slideshow.exitCode(), 130);
  EXPECT_TRUE(errorOutput.contains("export_cancelled"));
  EXPECT_TRUE(QDir(exports()).entryList({QStringLiteral("work-*")}, QDir::Dirs).isEmpty());
  EXPECT_TRUE(QDir(exports()).entryList({QStringLiteral("*.mp4")}, QDir::Files).isEmpty());
}

// Starts a long slideshow and returns once its first segment run is under way.
void startLongExport(CliProcessTest& test, QProcess& process) {
  // A day of video: its segment run is still going whenever the test stops it.
  test.start(process, {"slideshow", "--size", "64x112", "--total", "86400", test::MediaFixtures::clipWithSound()});
  // waitForReadyRead() reports only the current read channel, which is standard output by default.
  // Without this the wait would miss the progress text.
  process.setReadChannel(QProcess::StandardError);
  QByteArray said;
  while (!said.contains("Preparing desktop export") && process.waitForReadyRead(30000)) said += process.readAllStandardError();
  // A failed ASSERT leaves only this helper, so the caller goes on to its own checks.
  ASSERT_TRUE(said.contains("Preparing desktop export"));
}

// Sets the folder's modification time two hours back. Creating or removing an entry directly
// inside the folder brings it up to now again.
void ageFolder(const QString& path) {
  std::filesystem::last_write_time(path.toStdString(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
}

// The processes whose parent is `parent` and whose command line holds `pattern`.
QStringList toolChildren(qint64 parent, const QString& pattern) {
  // With -P only direct children count, and -f matches the whole command line, not just the
  // program's name. No match prints nothing and gives an empty list.
  QProcess pgrep;
  pgrep.start(QStringLiteral("pgrep"), {QStringLiteral("-P"), QString::number(parent), QStringLiteral("-f"), pattern});
  pgrep.waitForFinished(10000);
  return QString::fromUtf8(pgrep.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Relies on Linux, where /proc has a folder for each process. An ended process keeps its entry
// until it is reaped, which is why the test polls for a while before it checks.
bool processExists(const QString& pid) { return QFileInfo::exists(QStringLiteral("/proc/") + pid); }

// Runs in three stages: a CLI is killed during an export, a second one starts and must clear the
// first one's folder, and a third starts while the second is still working and must leave that
// folder alone.
TEST_F(CliProcessTest, AKilledCliLeavesNoToolRunningAndTheNextStartRemovesItsWorkFolder) {
  QProcess killed;
  startLongExport(*this, killed);
  const QStringList afterFirst = QDir(exports()).entryList({QStringLiteral("work-*")}, QDir::Dirs);
  // The name of this one folder identifies the killed run later on.
  ASSERT_EQ(afterFirst.size(), 1);
  // The segment's encoder, not the tool's version check beside it.
  QStringList encoders;
  // The encoder may start a little after the progress text appears, so it is looked for up to 600
  // times with 50 ms between, about 30 s.
  for (int tries = 0; encoders.isEmpty() && tries < 600; ++tries) {
    // The segment's file name is on the encoder's command line, which sets it apart from other
    // children of the CLI.
    encoders = toolChildren(killed.processId(), QStringLiteral("segment-0"));
    if (encoders.isEmpty()) QThread::msleep(50);
  }
  ASSERT_FALSE(encoders.isEmpty()) << "the segment run is under way";
  ::kill(pid_t(killed.processId()), SIGKILL);
  // SIGKILL cannot be caught, so the CLI has no chance to stop its encoder or remove its folder.
  // Both are left for something else to do.
  ASSERT_TRUE(killed.waitForFinished(30000));
  // The kernel ends them with their parent; none is left encoding for nobody.
  for (int tries = 0; tries < 40 && std::any_of(encoders.begin(), encoders.end(), processExists); ++tries)
    QThread::msleep(50);
  // The loop above allows about 2 s, 40 waits of 50 ms; an encoder that is still there now counts
  // as left behind.
  for (const QString& pid : encoders) EXPECT_FALSE(processExists(pid)) << "ffmpeg " << pid.toStdString() << " outlived the CLI";

  // The next start removes the dead run's folder at once, young as it is.
  QProcess running;
  startLongExport(*this, running);
  QStringList folders;
  // The old folder can disappear after the new run has reported progress, so the listing is
  // repeated for up to about 10 s. The last listing is kept for the checks that follow.
  for (int tries = 0; tries < 200; ++tries) {
    folders = QDir(exports()).entryList({QStringLiteral("work-*")}, QDir::Dirs);
    if (!folders.contains(afterFirst.front())) break;
    QThread::msleep(50);
  }
  // Exactly one is left, the second run's own folder, so front() below refers to the live run.
  ASSERT_EQ(folders.size(), 1);
  EXPECT_FALSE(folders.contains(afterFirst.front())) << "the killed run's folder is removed";
  // However old it looks, a folder whose run is alive stays.
  ageFolder(QDir(exports()).filePath(folders.front()));
  QProcess probe;
  // Any start of the CLI will do to trigger a cleanup, so a quick probe is used and its result
  // does not matter. The folder list must be the same afterwards.
  runToEnd(probe, {"probe", test::MediaFixtures::clipWithSound()});
  EXPECT_EQ(QDir(exports()).entryList({QStringLiteral("work-*")}, QDir::Dirs), folders);

  ::kill(pid_t(running.processId()), SIGINT);
  // The live run is ended by an interrupt, not killed, so it removes its own folder and the
  // exports folder ends up without any.
  ASSERT_TRUE(running.waitForFinished(60000));
  EXPECT_EQ(running.exitCode(), 130);
  EXPECT_TRUE(QDir(exports()).entryList({QStringLiteral("work-*")}, QDir::Dirs).isEmpty());
}

TEST(CliOptionsTest, TheMemoryBudgetTakesASize) {
  // G stands for 2^30 bytes, so 4G is 4294967296. The cast comes before the shift because that
  // number does not fit into a 32-bit int.
  EXPECT_EQ(parsed({"slideshow", "--memory-budget", "4G", "a.jpg"}).memoryBudgetBytes, qint64(4) << 30);
  EXPECT_EQ(parsed({"speed", "--memory-budget", "512M", "v.mp4"}).memoryBudgetBytes, qint64(512) << 20);
  // Without the option the budget stays unset, which keeps "not given" apart from any number of
  // bytes.
  EXPECT_EQ(parsed({"slideshow", "a.jpg"}).memoryBudgetBytes, std::nullopt);
  // Refused are zero, a negative size, a unit other than those known, a word and an empty value.
  for (const char* bad : {"0", "-1G", "4T", "lots", ""})
    EXPECT_TRUE(std::holds_alternative<QString>(parseCommandLine({"slideshow", "--memory-budget", bad, "a.jpg"}))) << bad;
}

}  // namespace
}  // namespace kav::cli
