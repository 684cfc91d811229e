/*
 * Checks what MediaActions does with a finished video: share it, save it to a chosen file, or put
 * it in the videos folder. The share facility and the save dialog are replaced by classes that
 * record their calls, while files are really written and read under temporary app directories. The
 * fixture uses the desktop videos folder saver; only the permission test swaps in a scripted one,
 * to reach refusals and errors on demand. Every task is run to its result by awaitTask before the
 * test looks at the recorded calls or the disk.
 */
#include "core/platform/videos_folder_saver.h"
#include "core/platform/media_actions.h"
#include "core/platform/streaming_copy.h"
#include "support/await_task.h"
#include "support/temp_app_directories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace kav {
namespace {

// The share sheet and the save dialog's user are what this machine cannot have.
class RecordingShareFacility final : public ShareFacility {
 public:
  struct Call {
    QString path, mimeType, text;
    QRectF anchor;
  };
  QCoro::Task<> shareFile(QString path, QString mimeType, QString text, QRectF anchor) override {
    calls.append({path, mimeType, text, anchor});
    // Makes the function a coroutine, which its return type needs even though there is nothing to
    // wait for.
    co_return;
  }
  QList<Call> calls;
};

class ScriptedSaveDialog final : public SaveFileDialog {
 public:
  QCoro::Task<std::optional<QString>> chooseDestination(QString title, QString suggestedName,
                                                        QStringList extensions) override {
    // What the dialog was asked to show is kept from the latest call only, while the counter adds
    // up over all calls.
    shownTitle = title;
    shownName = suggestedName;
    shownExtensions = extensions;
    ++shown;
    std::optional<QString> chosen = answer;
    co_return chosen;
  }
  // Empty plays a user who closes the dialog. The value stays set after a call, so a test can read
  // the chosen path back from it.
  std::optional<QString> answer;
  int shown = 0;
  QString shownTitle, shownName;
  QStringList shownExtensions;
};

// A photo library whose permission answers are set by the test.
class ScriptedVideosFolder final : public VideosFolderSaver {
 public:
  QCoro::Task<bool> hasAccess() override { co_return access; }
  QCoro::Task<bool> requestAccess() override {
    ++requests;
    // Granting does not change the access field; the returned value alone is the answer to the
    // request.
    co_return grantOnRequest;
  }
  QCoro::Task<> putVideo(QString) override {
    // Throws a copy of the scripted error. Without one the call succeeds and writes no file, so a
    // test with this class can check outcomes but not content.
    if (failure) throw *failure;
    co_return;
  }
  bool access = false;
  bool grantOnRequest = false;
  int requests = 0;
  std::optional<VideosFolderSaverError> failure;
};

class MediaActionsTest : public ::testing::Test {
 protected:
  // The file is closed when the function returns, which flushes the content before a caller uses
  // the path.
  QString file(const QString& name, const QByteArray& content) {
    const QString path = m_dirs.root() + u'/' + name;
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
    return path;
  }
  static QByteArray read(const QString& path) {
    QFile in(path);
    // The marker keeps a file that cannot be opened from passing as an empty one.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
  }
  // No test creates this name, so it serves as the source that has disappeared.
  QString missing() const { return m_dirs.root() + QStringLiteral("/gone.mp4"); }

  // The order matters: the saver is built from the directories, and the actions from the three
  // members before them. Members are initialised from top to bottom and destroyed in reverse, so
  // the actions go first.
  test::TempAppDirectories m_dirs;
  RecordingShareFacility m_share;
  ScriptedSaveDialog m_dialog;
  DesktopVideosFolderSaver m_videosFolder{m_dirs};
  MediaActions m_actions{m_share, m_dialog, m_videosFolder};
};

TEST_F(MediaActionsTest, ShareOpensTheFacilityOnlyForAnExistingFile) {
  const QString video = file(QStringLiteral("clip.mp4"), "video");
  const QRectF anchor(10, 20, 30, 40);
  EXPECT_TRUE(test::awaitTask(m_actions.shareVideo(anchor, video)));
  ASSERT_EQ(m_share.calls.size(), 1);
  EXPECT_EQ(m_share.calls[0].path, video);
  EXPECT_EQ(m_share.calls[0].mimeType, QStringLiteral("video/mp4"));
  EXPECT_EQ(m_share.calls[0].text, QStringLiteral("Made with Kavendum"));
  EXPECT_EQ(m_share.calls[0].anchor, anchor);

  // The missing file is reported as false and the facility is not reached, so the count stays at
  // one.
  EXPECT_FALSE(test::awaitTask(m_actions.shareVideo(anchor, missing())));
  EXPECT_EQ(m_share.calls.size(), 1);
}

TEST_F(MediaActionsTest, ShareAnchorFallsBackToTheWindowCentre) {
  EXPECT_EQ(MediaActions::shareAnchor(QRectF(5, 6, 70, 80), QSizeF(400, 300)), QRectF(5, 6, 70, 80));
  // A zero width is enough to make the anchor unusable. The fallback is a 1 by 1 rectangle placed
  // at half the window size: 400 / 2 = 200 and 300 / 2 = 150.
  EXPECT_EQ(MediaActions::shareAnchor(QRectF(5, 6, 0, 80), QSizeF(400, 300)), QRectF(200, 150, 1, 1));
  EXPECT_EQ(MediaActions::shareAnchor(QRectF(), QSizeF(400, 300)), QRectF(200, 150, 1, 1));
}

TEST_F(MediaActionsTest, SaveToFileOutcomes) {
  const QByteArray content = "0123456789";
  const QString video = file(QStringLiteral("clip.mp4"), content);

  // Missing source: the dialog is never shown.
  EXPECT_EQ(test::awaitTask(m_actions.saveVideoToFile(missing(), QStringLiteral("x.mp4"))), SaveOutcome::missingFile);
  // The source is checked before the user is asked for a destination.
  EXPECT_EQ(m_dialog.shown, 0);

  // Closed without a destination.
  m_dialog.answer = std::nullopt;
  // Closing the dialog is its own outcome, distinct from a failure, and the suggested name must
  // reach the dialog unchanged.
  EXPECT_EQ(test::awaitTask(m_actions.saveVideoToFile(video, QStringLiteral("kavendum-a-1x1.mp4"))), SaveOutcome::cancelled);
  EXPECT_EQ(m_dialog.shownTitle, QStringLiteral("Save video"));
  EXPECT_EQ(m_dialog.shownName, QStringLiteral("kavendum-a-1x1.mp4"));
  EXPECT_EQ(m_dialog.shownExtensions, QStringList{QStringLiteral("mp4")});

  // A new destination gets an exact copy.
  m_dialog.answer = m_dirs.downloads() + QStringLiteral("/copy.mp4");
  EXPECT_EQ(test::awaitTask(m_actions.saveVideoToFile(video, QStringLiteral("copy.mp4"))), SaveOutcome::saved);
  EXPECT_EQ(read(*m_dialog.answer), content);

  // A different file of exactly the same length is replaced too: "saved" means written.
  const QString sameLength = file(QStringLiteral("same.mp4"), QByteArray(content.size(), 'x'));
  m_dialog.answer = sameLength;
  EXPECT_EQ(test::awaitTask(m_actions.saveVideoToFile(video, QStringLiteral("same.mp4"))), SaveOutcome::saved);
  EXPECT_EQ(read(sameLength), content);

  // Any other existing file is replaced.
  const QString older = file(QStringLiteral("older.mp4"), "short");
  m_dialog.answer = older;
  EXPECT_EQ(test::awaitTask(m_actions.saveVideoToFile(video, QStringLiteral("older.mp4"))), SaveOutcome::saved);
  EXPECT_EQ(read(older), content);

  // A destination that cannot be written fails and leaves nothing behind.
  m_dialog.answer = m_dirs.root() + QStringLiteral("/no-such-folder/out.mp4");
  EXPECT_EQ(test::awaitTask(m_actions.saveVideoToFile(video, QStringLiteral("out.mp4"))), SaveOutcome::failed);
  // The missing parent folder is not created on the way to the failure either.
  EXPECT_FALSE(QFileInfo::exists(m_dirs.root() + QStringLiteral("/no-such-folder")));
}

TEST_F(MediaActionsTest, StreamingCopyIsExactAcrossChunksAndNeverHarmsTheDestinationOnFailure) {
  // Three MiB and 123 bytes, 3145851 in all, is an odd length, so a copy in chunks of any even
  // size ends with a partial one. The bytes start uninitialised and are all set by the loop below.
  QByteArray large(3 * (1 << 20) + 123, Qt::Uninitialized);
  // The fixed seed gives the same content in every run, so a mismatch can be repeated.
  QRandomGenerator generator(7);
  for (char& byte : large) byte = char(generator.bounded(256));
  const QString source = file(QStringLiteral("large.bin"), large);
  const QString destination = m_dirs.downloads() + QStringLiteral("/large.bin");
  EXPECT_TRUE(test::awaitTask(copyFileStreaming(source, destination)));
  EXPECT_EQ(read(destination), large);

  // The listing at the end filters on "kept" and includes hidden files, so a leftover named after
  // the destination would show up there.
  const QString kept = file(QStringLiteral("kept.bin"), "keep me");
  EXPECT_FALSE(test::awaitTask(copyFileStreaming(missing(), kept)));
  EXPECT_EQ(read(kept), QByteArray("keep me"));
  // No temporary file is left beside it.
  EXPECT_EQ(QDir(m_dirs.root()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("kept")),
            QStringList{QStringLiteral("kept.bin")});
}

TEST_F(MediaActionsTest, CameraRollCopiesIntoTheVideosFolderWithoutReplacing) {
  const QString video = file(QStringLiteral("clip.mp4"), "first");
  EXPECT_EQ(test::awaitTask(m_actions.saveToCameraRoll(video)), SaveOutcome::saved);
  // The name is taken by the first save, so the second goes to "clip (2).mp4" and both copies
  // remain.
  EXPECT_EQ(test::awaitTask(m_actions.saveToCameraRoll(video)), SaveOutcome::saved);
  const QString folder = m_dirs.videos() + QStringLiteral("/Kavendum");
  EXPECT_EQ(read(folder + QStringLiteral("/clip.mp4")), QByteArray("first"));
  EXPECT_EQ(read(folder + QStringLiteral("/clip (2).mp4")), QByteArray("first"));
  EXPECT_EQ(test::awaitTask(m_actions.saveToCameraRoll(missing())), SaveOutcome::missingFile);
}

TEST_F(MediaActionsTest, CameraRollPermissionAndFailureOutcomes) {
  const QString video = file(QStringLiteral("clip.mp4"), "v");
  struct Case {
    bool access;
    bool grant;
    // What putVideo throws, if anything; it matters only once access has been settled.
    std::optional<VideosFolderSaverError> failure;
    SaveOutcome expected;
    int requests;
  };
  // Access is requested only when it is lacking, hence one request in the first two rows and none
  // in the others. An error built with true counts as a denied permission even though access was
  // there at the start, while one built with false is an ordinary failure.
  const QList<Case> cases{
      {false, false, std::nullopt, SaveOutcome::permissionDenied, 1},
      {false, true, std::nullopt, SaveOutcome::saved, 1},
      {true, false, std::nullopt, SaveOutcome::saved, 0},
      {true, false, VideosFolderSaverError(true, QStringLiteral("denied")), SaveOutcome::permissionDenied, 0},
      {true, false, VideosFolderSaverError(false, QStringLiteral("disk")), SaveOutcome::failed, 0},
  };
  for (const Case& c : cases) {
    // A new folder for each row starts the request count at zero and carries no error over from
    // the row before.
    ScriptedVideosFolder videosFolder;
    videosFolder.access = c.access;
    videosFolder.grantOnRequest = c.grant;
    videosFolder.failure = c.failure;
    MediaActions actions(m_share, m_dialog, videosFolder);
    EXPECT_EQ(test::awaitTask(actions.saveToCameraRoll(video)), c.expected);
    EXPECT_EQ(videosFolder.requests, c.requests);
  }
}

}  // namespace
}  // namespace kav
