/*
 * Covers how dropped URLs are sorted into accepted paths and skipped names, how the skipped ones
 * are reported, and how a drop stands in for the file picker. Real files in a temporary folder
 * back the URLs. An offered drop is held until the next pick takes it or it is withdrawn; after
 * that, picks go to the picker again.
 */
#include "core/platform/file_drop.h"

#include "support/await_task.h"
#include "support/fake_file_picker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kav {
namespace {

class FileDropTest : public ::testing::Test {
 protected:
  // Creates an empty file along with its parent folders, and returns the path with native
  // separators so that it can be compared with a picked path.
  QString touch(const QString& relative) {
    const QString path = m_dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return QDir::toNativeSeparators(path);
  }
  QUrl url(const QString& relative) const { return QUrl::fromLocalFile(m_dir.filePath(relative)); }
  // Drops the folder part, which differs from run to run with the temporary directory.
  QStringList names(const QStringList& paths) const {
    QStringList result;
    for (const QString& path : paths) result << QFileInfo(path).fileName();
    return result;
  }
  QTemporaryDir m_dir;
};

TEST_F(FileDropTest, SortsDroppedItemsLikeThePickerFilter) {
  touch("a.JPG");
  touch("notes.txt");
  touch("clip.mov");
  touch("album/img10.png");
  touch("album/img2.png");
  touch("album/Img1.png");
  touch("album/readme.md");
  touch("album/inner/deep.png");
  const QStringList images{"jpg", "png"};

  struct Case {
    const char* what;
    QList<QUrl> urls;
    QStringList extensions;
    bool multiple;
    QStringList accepted;
    QStringList skipped;
  };
  // Folder contents are ordered without regard to case and with numbers compared by value, so img2
  // comes before img10. Inside a folder, readme.md is left out without being reported and
  // inner/deep.png is not reached. A file dropped directly is named when it is unsupported.
  const Case cases[] = {
      {"suffix in any case", {url("a.JPG")}, images, true, {"a.JPG"}, {}},
      {"unsupported named, the rest kept in drop order",
       {url("notes.txt"), url("a.JPG"), url("clip.mov")}, images, true, {"a.JPG"}, {"notes.txt", "clip.mov"}},
      {"a folder adds its own supported files in name order",
       {url("album")}, images, true, {"Img1.png", "img2.png", "img10.png"}, {}},
      {"a one-file place keeps the first and names the rest",
       {url("a.JPG"), url("album")}, images, false, {"a.JPG"}, {"Img1.png", "img2.png", "img10.png"}},
      {"no extensions take every file", {url("notes.txt")}, {}, true, {"notes.txt"}, {}},
      {"a missing file is skipped", {url("gone.png")}, images, true, {}, {"gone.png"}},
      {"a web address is skipped", {QUrl("https://example.com/x.png")}, images, true, {}, {"x.png"}},
  };
  for (const Case& c : cases) {
    const DroppedFiles files = sortDroppedFiles(c.urls, c.extensions, c.multiple);
    EXPECT_EQ(names(files.accepted), c.accepted) << c.what;
    EXPECT_EQ(files.skipped, c.skipped) << c.what;
    for (const QString& path : files.accepted) EXPECT_TRUE(QFileInfo(path).isAbsolute()) << c.what;
  }
}

TEST_F(FileDropTest, OneMessageNamesEverySkippedFile) {
  EXPECT_EQ(skippedFilesMessage({}), QString());
  EXPECT_EQ(skippedFilesMessage({"a.txt", "b.doc"}), "Skipped (not supported here): a.txt, b.doc");
}

TEST_F(FileDropTest, AnOfferedDropAnswersTheNextPickOnceInsteadOfThePicker) {
  const QString photo = touch("p.png");
  touch("x.txt");
  test::FakeFilePicker picker;
  // This answer stays unused while a drop is on offer, which the pick count of 0 confirms below.
  picker.willPick({"/from/dialog.png"});
  QString message;
  PendingFileDrop::setSkippedNotifier([&](const QString& text) { message = text; });

  PendingFileDrop::offer({url("p.png"), url("x.txt")});
  EXPECT_EQ(test::awaitTask(pickFilesOrDrop(picker, {"png"}, true)), QStringList{photo});
  EXPECT_EQ(picker.pickCount(), 0);
  EXPECT_EQ(message, "Skipped (not supported here): x.txt");
  EXPECT_FALSE(PendingFileDrop::isOffered());

  // Taken once: the next pick opens the picker again.
  EXPECT_EQ(test::awaitTask(pickFilesOrDrop(picker, {"png"}, true)), QStringList{"/from/dialog.png"});
  EXPECT_EQ(picker.pickCount(), 1);

  // A drop withdrawn before any pick took it leaves no trace.
  PendingFileDrop::offer({url("p.png")});
  PendingFileDrop::withdraw();
  picker.willPick({"/from/dialog.png"});
  EXPECT_EQ(test::awaitTask(pickFilesOrDrop(picker, {"png"}, true)), QStringList{"/from/dialog.png"});
  // The notifier holds a reference to the local `message` and is set through the class, not an
  // object, so it has to be cleared before this test returns.
  PendingFileDrop::setSkippedNotifier(nullptr);
}

}  // namespace
}  // namespace kav
