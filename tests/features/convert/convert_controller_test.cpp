/*
 * Follows a batch of images from picking the files to the message shown after the run. The
 * controller keeps the chosen paths, format and output folder in one state and runs the batch;
 * view models on top of it turn that state into texts and the outcome into a message. Fake pickers
 * give scripted answers, while the runs work on small files in temporary folders. Picking and
 * running are coroutines, so most tests wait for them with QCoro::waitFor. A running batch
 * outlives its view, which may be deleted or rebuilt meanwhile.
 */
#include "features/convert/convert_controller.h"
#include "features/convert/convert_view_model.h"
#include "image_fixtures.h"
#include "support/fake_clock.h"
#include "support/fake_file_picker.h"
#include "support/fake_folder_picker.h"
#include "support/temp_app_directories.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <memory>

namespace kav {
namespace {

using namespace test;

// The controller is built from the pickers, directories and clock above it, so it must stay the
// last member; it is then also the first to be destroyed.
class ConvertControllerTest : public ::testing::Test {
 protected:
  // Writes a real 24x16 picture that a run can decode and gives back its path. The format is not
  // taken from the name, so a name like two.bmp needs "bmp" passed as well.
  QString image(const QString& name, const char* format = "png") {
    return writeImageFile(m_sources.path(), name, patternImage(24, 16), format);
  }
  // Only builds the path; creating the folder is left to the controller.
  QString defaultFolder() const { return QDir(m_dirs.downloads()).filePath(QStringLiteral("Kavendum Converted")); }

  QTemporaryDir m_sources;
  TempAppDirectories m_dirs;
  FakeClock m_clock;
  FakeFilePicker m_files;
  FakeFolderPicker m_folders;
  ConvertController m_controller{m_files, m_folders, m_dirs, m_clock};
};

TEST_F(ConvertControllerTest, PickImagesAsksForSeveralImagesAndAppendsOnlyNewPaths) {
  QSignalSpy changes(&m_controller, &ConvertController::stateChanged);
  // The same path twice in one pick is kept once. None of these files exist, so picking does not
  // depend on reading them.
  m_files.willPick({QStringLiteral("/p/a.heic"), QStringLiteral("/p/b.png"), QStringLiteral("/p/a.heic")});
  QCoro::waitFor(m_controller.pickImages());
  EXPECT_EQ(m_files.lastExtensions(), (QStringList{"heic", "heif", "jpg", "jpeg", "png", "webp", "bmp", "tif", "tiff", "gif"}));
  EXPECT_TRUE(m_files.lastAllowedMultiple());
  EXPECT_EQ(m_controller.state().paths, (QStringList{"/p/a.heic", "/p/b.png"}));

  m_files.willPick({QStringLiteral("/p/b.png"), QStringLiteral("/p/c.gif")});
  QCoro::waitFor(m_controller.pickImages());
  EXPECT_EQ(m_controller.state().paths, (QStringList{"/p/a.heic", "/p/b.png", "/p/c.gif"}));
  // One signal for each pick that added something, although the first pick added two paths.
  EXPECT_EQ(changes.count(), 2);

  // A cancelled picker, or one that gives back only known files, changes nothing.
  m_files.willPick({});
  QCoro::waitFor(m_controller.pickImages());
  m_files.willPick({QStringLiteral("/p/c.gif")});
  QCoro::waitFor(m_controller.pickImages());
  EXPECT_EQ(changes.count(), 2);
  EXPECT_EQ(m_controller.state().paths.size(), 3);
}

TEST_F(ConvertControllerTest, RemoveAtIgnoresIndexesOutsideTheList) {
  m_controller.addPaths({QStringLiteral("/a.png"), QStringLiteral("/b.png"), QStringLiteral("/c.png")});
  QSignalSpy changes(&m_controller, &ConvertController::stateChanged);
  // Valid indexes are 0 to 2, so -1 and 3 are the nearest ones outside. Ignoring them also means
  // sending no stateChanged.
  m_controller.removeAt(-1);
  m_controller.removeAt(3);
  EXPECT_EQ(changes.count(), 0);
  m_controller.removeAt(1);
  EXPECT_EQ(m_controller.state().paths, (QStringList{"/a.png", "/c.png"}));
}

TEST_F(ConvertControllerTest, ClearResetsImagesFormatAndFolder) {
  m_controller.addPaths({QStringLiteral("/a.png")});
  m_controller.setFormat(ConvertFormat::png);
  m_folders.willPick(QStringLiteral("/out/mine"));
  QCoro::waitFor(m_controller.pickOutputFolder());
  // Makes sure there is a folder to reset; without one, the comparison after clear() would prove
  // less.
  ASSERT_TRUE(m_controller.state().hasOutputDir());
  m_controller.clear();
  EXPECT_EQ(m_controller.state(), ConvertState{});
}

TEST_F(ConvertControllerTest, FormatIndexFollowsTheSelectorOrder) {
  m_controller.setFormatIndex(1);
  EXPECT_EQ(m_controller.state().format, ConvertFormat::png);
  // No format has index 7, so the choice stays as it was. PNG was set first because a new state
  // starts with JPEG, which would hide a fall back to the default.
  m_controller.setFormatIndex(7);
  EXPECT_EQ(m_controller.state().format, ConvertFormat::png);
  m_controller.setFormatIndex(0);
  EXPECT_EQ(m_controller.state().format, ConvertFormat::jpeg);
}

TEST_F(ConvertControllerTest, PickedFolderSetsPathAndDisplayName) {
  // The display name is the part after the last slash of either kind, whatever the platform:
  // C:\Users\Ana\Out gives Out. A path ending in a slash has an empty last part, so the whole path
  // is shown instead.
  const struct {
    const char* picked;
    const char* name;
  } cases[] = {{"/home/ana/Exports", "Exports"}, {"C:\\Users\\Ana\\Out", "Out"}, {"/home/ana/Exports/", "/home/ana/Exports/"}};
  for (const auto& c : cases) {
    m_folders.willPick(QString::fromUtf8(c.picked));
    QCoro::waitFor(m_controller.pickOutputFolder());
    EXPECT_EQ(m_controller.state().outputDir, QString::fromUtf8(c.picked));
    EXPECT_EQ(m_controller.state().outputDirName, QString::fromUtf8(c.name));
  }
  // Cancelling keeps the folder; clearing drops it.
  m_folders.willPick({});
  QCoro::waitFor(m_controller.pickOutputFolder());
  EXPECT_EQ(m_controller.state().outputDirName, QStringLiteral("/home/ana/Exports/"));
  m_controller.clearOutputFolder();
  // Path and display name are dropped together, so no name is left without its folder.
  EXPECT_FALSE(m_controller.state().outputDir.has_value());
  EXPECT_FALSE(m_controller.state().outputDirName.has_value());
}

TEST_F(ConvertControllerTest, DesktopOutputDirIsCreatedInDownloads) {
  EXPECT_EQ(QCoro::waitFor(m_controller.desktopOutputDir()), defaultFolder());
  // Asking for the folder also creates it.
  EXPECT_TRUE(QFileInfo(defaultFolder()).isDir());
}

TEST_F(ConvertControllerTest, RunWithoutImagesReturnsNothing) {
  // An empty list is a normal case: the run completes with a default result instead of failing.
  EXPECT_EQ(QCoro::waitFor(m_controller.run()), ConvertResult{});
}

TEST_F(ConvertControllerTest, RunConvertsIntoChosenFolderOrFallsBackToDefault) {
  m_controller.addPaths({image(QStringLiteral("one.png")), image(QStringLiteral("two.bmp"), "bmp")});
  m_controller.setFormat(ConvertFormat::png);
  // No part of made/for/me exists yet, so the run has to create the whole chain.
  const QString chosen = QDir(m_sources.path()).filePath(QStringLiteral("made/for/me"));
  m_folders.willPick(chosen);
  QCoro::waitFor(m_controller.pickOutputFolder());

  ConvertResult result = QCoro::waitFor(m_controller.run());
  // one.png already has the target format but is still written and counted as converted.
  EXPECT_EQ(result, (ConvertResult{.converted = 2, .failed = 0, .outputDir = chosen}));
  EXPECT_EQ(QDir(chosen).entryList(QDir::Files).size(), 2);

  // A folder under a plain file can never be made: the images go to the default folder.
  const QString blocker = writeBytes(m_sources.path(), QStringLiteral("blocker"), "x");
  m_folders.willPick(QDir(blocker).filePath(QStringLiteral("sub")));
  QCoro::waitFor(m_controller.pickOutputFolder());
  // The paths stay in the state after a run, so the same two images are converted again without
  // being added anew.
  result = QCoro::waitFor(m_controller.run());
  EXPECT_EQ(result, (ConvertResult{.converted = 2, .failed = 0, .outputDir = defaultFolder()}));
}

// The view's flow: running flag, button texts and the message after a run.
TEST_F(ConvertControllerTest, ViewModelReportsTheOutcomeAndClearsRunning) {
  // bad.heic holds only the text "nope" and cannot be decoded. One bad image must not stop the
  // batch: of three, two are converted, including the one after it, and one fails.
  m_controller.addPaths({image(QStringLiteral("a.png")), writeBytes(m_sources.path(), QStringLiteral("bad.heic"), "nope"),
                         image(QStringLiteral("b.webp"), "webp")});
  // Built after the paths were added, so its first texts must come from the controller's present
  // state and not from a change signal.
  ConvertViewModel viewModel(nullptr, &m_controller);
  EXPECT_EQ(viewModel.pickCardTitle(), QStringLiteral("Add more images"));
  EXPECT_EQ(viewModel.selectedText(), QStringLiteral("3 selected"));
  EXPECT_EQ(viewModel.convertButtonText(), QStringLiteral("Convert 3 to JPEG"));
  m_controller.setFormat(ConvertFormat::png);
  EXPECT_EQ(viewModel.convertButtonText(), QStringLiteral("Convert 3 to PNG"));
  m_controller.setFormat(ConvertFormat::jpeg);

  QSignalSpy messages(&viewModel, &ConvertViewModel::snackMessage);
  QStringList buttonTexts;
  // Reads the button text at each change of the running flag. The two texts expected below show
  // that the flag has already changed when the signal arrives, once at the start and once at the
  // end.
  QObject::connect(&viewModel, &ConvertViewModel::runningChanged,
                   [&] { buttonTexts << viewModel.convertButtonText(); });
  QCoro::waitFor(viewModel.convertAndReport());

  ASSERT_EQ(messages.count(), 1);
  EXPECT_EQ(messages.at(0).at(0).toString(), QString::fromUtf8("Converted 2 → %1 · 1 failed").arg(defaultFolder()));
  EXPECT_EQ(buttonTexts, (QStringList{QString::fromUtf8("Converting…"), QStringLiteral("Convert 3 to JPEG")}));
  EXPECT_FALSE(viewModel.running());
}

TEST_F(ConvertControllerTest, AViewRebuiltDuringABatchShowsItAndItsCancelStopsIt) {
  QStringList paths;
  // Forty images keep the batch busy long enough for the view to be replaced while it runs.
  for (int i = 0; i < 40; ++i) paths << image(QStringLiteral("img%1.png").arg(i));
  m_controller.addPaths(paths);
  auto first = std::make_unique<ConvertViewModel>(nullptr, &m_controller);
  // The call runs up to its first suspension, so running() is true right after it. The task is
  // kept so that the end of the batch can be waited for below.
  auto firstRun = first->convertAndReport();
  ASSERT_TRUE(first->running());
  // The desktop layout builds the tab's view again on return.
  first.reset();
  // The new view shares only the controller with the deleted one, so it must learn of the running
  // batch from there.
  ConvertViewModel rebuilt(nullptr, &m_controller);
  QSignalSpy messages(&rebuilt, &ConvertViewModel::snackMessage);
  EXPECT_TRUE(rebuilt.running());
  EXPECT_EQ(rebuilt.convertButtonText(), QString::fromUtf8("Converting…"));
  // No second batch beside the first; its cancel reaches the first.
  QCoro::waitFor(rebuilt.convertAndReport());
  // The second call returned without starting a batch or reporting anything.
  EXPECT_EQ(messages.count(), 0);
  rebuilt.cancel();
  // The first view is gone, yet its task must still complete once the batch is cancelled, without
  // touching that view.
  QCoro::waitFor(std::move(firstRun));
  EXPECT_FALSE(rebuilt.running());
}

TEST_F(ConvertControllerTest, ViewModelSaysNothingConvertedWhenEveryImageFails) {
  // An empty file cannot be decoded, so the only image fails and the message names neither a
  // folder nor a count.
  m_controller.addPaths({writeBytes(m_sources.path(), QStringLiteral("zero.png"), {})});
  ConvertViewModel viewModel(nullptr, &m_controller);
  // The title depends on whether paths are held, not on whether they can be decoded; it changes
  // back only after clear().
  EXPECT_EQ(viewModel.pickCardTitle(), QStringLiteral("Add more images"));
  QSignalSpy messages(&viewModel, &ConvertViewModel::snackMessage);
  QCoro::waitFor(viewModel.convertAndReport());
  ASSERT_EQ(messages.count(), 1);
  EXPECT_EQ(messages.at(0).at(0).toString(), QStringLiteral("Nothing converted."));
  m_controller.clear();
  EXPECT_EQ(viewModel.pickCardTitle(), QStringLiteral("Select images"));
}

TEST_F(ConvertControllerTest, ViewGoneBeforeTheRunEndsGetsNoMessage) {
  m_controller.addPaths({image(QStringLiteral("a.png"))});
  auto* viewModel = new ConvertViewModel(nullptr, &m_controller);
  int messages = 0;
  QObject::connect(viewModel, &ConvertViewModel::snackMessage, [&] { ++messages; });
  // convert() leaves no task to wait for here, so the end of the batch has to be awaited through
  // the thread pool and the event loop.
  viewModel->convert();
  EXPECT_TRUE(viewModel->running());
  delete viewModel;
  // The batch still finishes on its worker; its file lands and nothing touches the dead view.
  QThreadPool::globalInstance()->waitForDone();
  // An idle pool means only that the worker is done. What it handed back to this thread still
  // needs the event loop, so events are processed for 20 rounds of up to 10 ms.
  for (int spin = 0; spin < 20; ++spin) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(QDir(defaultFolder()).entryList(QDir::Files).size(), 1);
  EXPECT_EQ(messages, 0);
}

}  // namespace
}  // namespace kav
