/*
 * Checks the editor controller's timeline rules against a temporary project folder, with a fake
 * picker, probe and clock standing in for the user, the media length reader and time. Tests queue
 * paths in the picker, wait for the coroutine that imports them, then compare the controller's
 * state with expected play times and with the session read back from the settings. Saves finish on
 * another thread, so the fixture flushes before it looks at or edits stored data. The last tests
 * walk the undo history by recording a state after each edit and comparing it on the way back and
 * forward.
 */
#include "await_failure.h"
#include "core/storage/preference_keys.h"
#include "fake_media_probe.h"
#include "editor_printers.h"
#include "features/editor/controller/editor_controller.h"
#include "features/editor/session/editor_session.h"
#include "support/fake_clock.h"
#include "support/fake_file_picker.h"
#include "support/temp_app_directories.h"
#include "video_engine/file_error.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace kav {
namespace {

// Gives each test its own folders, settings and controller, so no stored session or copied file
// carries over from one test to the next.
class EditorControllerTest : public ::testing::Test {
 protected:
  EditorControllerTest() {
    // The folder has to exist before pickedFile() writes into it, since opening a QFile for
    // writing does not create parent directories.
    QDir(m_dirs.root()).mkpath(QStringLiteral("picked"));
    m_controller = makeController();
  }

  // A second controller reads what the first one has stored so far.
  std::unique_ptr<EditorController> makeController() {
    // Null only while the constructor makes the first controller. Later calls must flush here, or
    // the new controller could read the settings before the old one's last save arrives.
    if (m_controller) m_controller->flushSession();
    return std::make_unique<EditorController>(m_preferences, m_picker, m_probe, m_dirs, m_clock);
  }

  // Creates a small file whose content is its own name and returns its path. Real bytes are needed
  // because picking reads and copies the file; paths meant to fail are built by hand instead.
  QString pickedFile(const QString& name) {
    const QString path = m_dirs.root() + QStringLiteral("/picked/") + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(name.toUtf8());
    return path;
  }

  // Picks the given files (created first) and replaces the timeline with them.
  void pickTimeline(const QStringList& names) {
    QStringList paths;
    for (const QString& name : names) paths.append(pickedFile(name));
    m_picker.willPick(paths);
    QCoro::waitFor(m_controller->pickMedia());
    // The next copies of the same files get new names.
    m_clock.advance(1);
  }

  // Gives the names as picked, by dropping everything up to the first underscore of the stored
  // path: a path ending in prefix_a.jpg gives a.jpg. This holds only while the folders above and
  // the prefix contain no underscore themselves.
  QStringList fileNames() const {
    QStringList names;
    for (const MediaItem& item : state().media) names.append(item.path().section(QLatin1Char('_'), 1));
    return names;
  }

  // Returns a reference to the current state, so a test that compares before and after must take a
  // copy in an EditorState first.
  const EditorState& state() const { return m_controller->state(); }
  // Sessions are written off this thread: each check waits for the saves asked for so far.
  bool sessionStored() const {
    m_controller->flushSession();
    return m_settings.contains(preference_keys::editorSession);
  }
  // Reads the session through the same restore function used for real records, so a comparison
  // with it covers writing and reading together.
  std::optional<EditorState> storedSession() const {
    m_controller->flushSession();
    return editor_session::restore(m_preferences);
  }
  // The flush comes first because a save still under way could otherwise write the key back after
  // it is removed, and a later sessionStored() would report an old save as a new one.
  void forgetSession() {
    m_controller->flushSession();
    m_settings.remove(preference_keys::editorSession);
  }
  // What a restart gives back: no selection, and the preset as its table row.
  static EditorState asRestored(const EditorState& state) {
    return state.copyWith({.selectedIndex = 0, .preset = presetById(state.preset.id)});
  }

  // Declaration order matters. The settings path needs m_dirs, m_preferences points at m_settings,
  // and the controller is built from all the others. Being declared last, it is destroyed first,
  // while everything it was given still exists.
  test::TempAppDirectories m_dirs;
  test::FakeClock m_clock;
  QSettings m_settings{m_dirs.root() + QStringLiteral("/prefs.ini"), QSettings::IniFormat};
  AppPreferences m_preferences{&m_settings};
  test::FakeFilePicker m_picker;
  test::FakeMediaProbe m_probe;
  std::unique_ptr<EditorController> m_controller;
};

// Covers failed, successful, repeated and cancelled picks in turn. The project length of 10 set at
// the start survives the failures and is what the later picks divide among their items.
TEST_F(EditorControllerTest, PickReplacesTheTimelineWithStoredCopiesSharingTheLength) {
  m_controller->setDuration(10);
  m_controller->selectMedia(0);
  // A picked file that cannot be read is named, and nothing of that pick is added or kept.
  const QString gone = m_dirs.root() + QStringLiteral("/picked/gone.png");
  // The missing file sits between two readable ones, so a pick that kept whatever it had copied
  // before the failure would be caught by the empty folder check below.
  m_picker.willPick({pickedFile(QStringLiteral("a.jpg")), gone, pickedFile(QStringLiteral("b.mov")),
                     pickedFile(QStringLiteral("c.png"))});
  EXPECT_EQ(QCoro::waitFor(test::failureOf<FileError>(m_controller->pickMedia())),
            QStringLiteral("Could not read \u201Cgone.png\u201D. Nothing was added."));
  EXPECT_TRUE(state().media.isEmpty());
  EXPECT_TRUE(QDir(m_dirs.applicationSupport() + QStringLiteral("/Kavendum Source Media/media"))
                  .entryList(QDir::Files)
                  .isEmpty());
  // So is a file that claims to be a video and is not one, when picked or dropped.
  m_probe.setUnreadable(QStringLiteral("notes.mp4"));
  // Both entry points must refuse the whole selection, including the readable a.jpg. The timeline
  // is still empty here, so adding has nothing older to preserve.
  for (bool adding : {false, true}) {
    m_picker.willPick({pickedFile(QStringLiteral("a.jpg")), pickedFile(QStringLiteral("notes.mp4"))});
    EXPECT_EQ(QCoro::waitFor(test::failureOf<FileError>(adding ? m_controller->addMedia() : m_controller->pickMedia())),
              QStringLiteral("notes.mp4 is not a video Kavendum can read"));
    EXPECT_TRUE(state().media.isEmpty());
  }

  m_picker.willPick({pickedFile(QStringLiteral("a.jpg")), pickedFile(QStringLiteral("b.mov")),
                     pickedFile(QStringLiteral("c.png"))});
  QCoro::waitFor(m_controller->pickMedia());

  EXPECT_EQ(m_picker.lastExtensions(), EditorController::mediaExtensions);
  EXPECT_TRUE(m_picker.lastAllowedMultiple());
  EXPECT_EQ(fileNames(), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.mov"), QStringLiteral("c.png")}));
  // 10 seconds over 3 items is 3 each with 1 left over, and the leftover goes to the front: 4, 3,
  // 3.
  EXPECT_EQ(state().clipDurations(), (QList<int>{4, 3, 3}));
  EXPECT_EQ(state().media[1].kind(), MediaKind::video);
  for (const MediaItem& item : state().media)
    EXPECT_TRUE(item.path().startsWith(m_dirs.applicationSupport() + QStringLiteral("/Kavendum Source Media/media/")));
  EXPECT_EQ(storedSession(), asRestored(state()));

  // A second pick replaces everything and resets the selection; a cancelled one changes nothing.
  m_controller->selectMedia(2);
  pickTimeline({QStringLiteral("d.jpg")});
  EXPECT_EQ(fileNames(), QStringList{QStringLiteral("d.jpg")});
  EXPECT_EQ(state().selectedIndex, 0);
  EXPECT_EQ(state().clipDurations(), QList<int>{10});
  const EditorState before = state();
  // An empty list is how the fake picker plays a user closing the dialog without choosing.
  m_picker.willPick({});
  QCoro::waitFor(m_controller->pickMedia());
  EXPECT_EQ(state(), before);
}

// A soundtrack of known length sets the project length, and a pick made afterwards divides that
// length.
TEST_F(EditorControllerTest, PickDoesNotRefitToAKnownSoundtrack) {
  m_probe.setLength(QStringLiteral("song.mp3"), 12);
  QCoro::waitFor(m_controller->setAudioPath(pickedFile(QStringLiteral("song.mp3"))));
  ASSERT_EQ(state().durationSeconds, 12);
  pickTimeline({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("d.jpg"),
                QStringLiteral("e.jpg")});
  // 12 over 5 is 2 each with 2 left over, so the first two items get 3.
  EXPECT_EQ(state().clipDurations(), (QList<int>{3, 3, 2, 2, 2}));
  m_controller->setDuration(3);
  // An item never goes below one second, so five items add up to 5 although the project length
  // below stays at 3.
  EXPECT_EQ(state().clipDurations(), (QList<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(state().durationSeconds, 3);
}

// Without a soundtrack, added items take the average play time and existing ones keep theirs. With
// a soundtrack of known length, adding divides that length again over all items.
TEST_F(EditorControllerTest, AddAppendsAtTheAveragePlayTimeAndRefitsToTheSoundtrack) {
  pickTimeline({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
  ASSERT_EQ(state().clipDurations(), (QList<int>{4, 3, 3}));
  m_controller->selectMedia(1);
  const QString alreadyStored = state().media[0].path();
  m_clock.advance(1);
  // The middle path is already a stored copy on the timeline. It must be skipped without stopping
  // the import of the files on either side of it.
  m_picker.willPick({pickedFile(QStringLiteral("d.jpg")), alreadyStored, pickedFile(QStringLiteral("e.mp4"))});
  QCoro::waitFor(m_controller->addMedia());
  EXPECT_EQ(fileNames(), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg"),
                                      QStringLiteral("d.jpg"), QStringLiteral("e.mp4")}));
  // The average of 4, 3 and 3 is 3.33, rounded to 3 for both new items. The total grows from 10 to
  // 16, since nothing fixes it yet.
  EXPECT_EQ(state().clipDurations(), (QList<int>{4, 3, 3, 3, 3}));
  EXPECT_EQ(state().selectedIndex, 1);
  EXPECT_EQ(storedSession(), asRestored(state()));

  // Picking only what is already there adds nothing.
  const EditorState before = state();
  m_picker.willPick({alreadyStored});
  QCoro::waitFor(m_controller->addMedia());
  EXPECT_EQ(state(), before);

  m_probe.setLength(QStringLiteral("song.mp3"), 12);
  QCoro::waitFor(m_controller->setAudioPath(pickedFile(QStringLiteral("song.mp3"))));
  EXPECT_EQ(state().clipDurations(), (QList<int>{3, 3, 2, 2, 2}));
  m_clock.advance(1);
  m_picker.willPick({pickedFile(QStringLiteral("f.jpg"))});
  QCoro::waitFor(m_controller->addMedia());
  // 12 seconds over six items is exactly 2 each, which shortens the first two from 3.
  EXPECT_EQ(state().clipDurations(), (QList<int>{2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(state().durationSeconds, 12);
}

// With no items there is no average, so each added item gets the full project length of 7 rather
// than a share of it.
TEST_F(EditorControllerTest, AddToAnEmptyTimelineUsesTheProjectLength) {
  m_controller->setDuration(7);
  m_picker.willPick({pickedFile(QStringLiteral("a.jpg")), pickedFile(QStringLiteral("b.jpg"))});
  QCoro::waitFor(m_controller->addMedia());
  EXPECT_EQ(state().clipDurations(), (QList<int>{7, 7}));
  // The average of 1 and 2 is 1.5, which rounds up to 2. The project length of 9 plays no part
  // while there are items.
  EXPECT_EQ(EditorController::defaultClipSeconds({MediaItem(QStringLiteral("a"), 1), MediaItem(QStringLiteral("b"), 2)}, 9), 2);
  EXPECT_EQ(EditorController::defaultClipSeconds({}, 9), 9);
}

// The target is a gap between items, numbered 0 to 3 for three items, and not a final index.
// Moving a from 0 to gap 3 lands it at index 2, because taking it out shifts the later items left
// by one.
TEST_F(EditorControllerTest, ReorderUsesTheGapIndexOfADrag) {
  // selected -1: the call is ignored (order, selection and session untouched).
  const struct {
    int from;
    int to;
    const char* order;
    // Expected selection after the move, which follows the moved item whatever was selected
    // before. In the case {2, 2} the order stays abc, yet the selection goes from 1 to 2 and the
    // session is written.
    int selected;
  } cases[] = {
      {0, 3, "bca", 2}, {2, 0, "cab", 0}, {0, 2, "bac", 1}, {1, 1, "abc", 1}, {2, 2, "abc", 2},
      {0, 4, "abc", -1}, {3, 0, "abc", -1}, {-1, 0, "abc", -1}, {1, -1, "abc", -1},
  };
  for (const auto& c : cases) {
    pickTimeline({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    // Marks c with a play time of 7, unlike its neighbours, so the last check can tell whether the
    // value moved along with the item.
    m_controller->setClipDuration(2, 7);
    m_controller->selectMedia(1);
    // Clears what the setup above has saved, so that a stored session at the end of the round can
    // only come from reorderMedia().
    forgetSession();
    m_controller->reorderMedia(c.from, c.to);
    QString order;
    for (const QString& name : fileNames()) order += name.left(1);
    EXPECT_EQ(order, QString::fromLatin1(c.order)) << c.from << "->" << c.to;
    EXPECT_EQ(state().selectedIndex, c.selected < 0 ? 1 : c.selected) << c.from << "->" << c.to;
    EXPECT_EQ(sessionStored(), c.selected >= 0);
    // Play times travel with their items.
    EXPECT_EQ(state().media[order.indexOf(QLatin1Char('c'))].durationSeconds(), 7);
  }
}

// Removing an item before the selection lowers the index by one. Removing the selected item keeps
// the index, which then points at the successor, unless it was the last and must step back.
TEST_F(EditorControllerTest, RemovalKeepsTheSelectionOnTheSameItemWherePossible) {
  const struct {
    int count;
    int selected;
    int removed;
    int expectedSelection;
  } cases[] = {
      {4, 3, 3, 2},  // the selected last item: the new last one
      {4, 2, 0, 1},  // an item before the selection: follow it
      {4, 1, 2, 1},  // an item after the selection: unchanged
      {4, 1, 1, 1},  // the selected item in the middle: its successor
      {1, 0, 0, 0},  // the only item
  };
  const QStringList names{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("d.jpg")};
  for (const auto& c : cases) {
    pickTimeline(names.mid(0, c.count));
    m_controller->selectMedia(c.selected);
    m_controller->removeMediaAt(c.removed);
    EXPECT_EQ(state().media.size(), c.count - 1);
    EXPECT_EQ(state().selectedIndex, c.expectedSelection) << c.count << " " << c.selected << " " << c.removed;
  }
  // The last case removed the only item, so this compares a session saved with an empty timeline.
  EXPECT_EQ(storedSession(), asRestored(state()));
}

// 9 seconds over four items is 3, 2, 2, 2. After one removal the same 9 seconds are divided again,
// 3 for each of the remaining three.
TEST_F(EditorControllerTest, RemovalRefitsToAKnownSoundtrack) {
  m_probe.setLength(QStringLiteral("song.mp3"), 9);
  pickTimeline({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("d.jpg")});
  QCoro::waitFor(m_controller->setAudioPath(pickedFile(QStringLiteral("song.mp3"))));
  ASSERT_EQ(state().clipDurations(), (QList<int>{3, 2, 2, 2}));
  m_controller->removeMediaAt(0);
  EXPECT_EQ(state().clipDurations(), (QList<int>{3, 3, 3}));
}

TEST_F(EditorControllerTest, SettersNormaliseAndIgnoreIndexesOutsideTheTimeline) {
  m_controller->setDuration(0);
  EXPECT_EQ(state().durationSeconds, 1);
  EXPECT_TRUE(state().media.isEmpty());

  pickTimeline({QStringLiteral("a.jpg"), QStringLiteral("b.mp4"), QStringLiteral("c.jpg")});
  m_controller->setDuration(10);
  EXPECT_EQ(state().clipDurations(), (QList<int>{4, 3, 3}));
  // Volumes are capped at 1.0 and play times raised to at least 1, so 1.5 becomes 1.0 and -3
  // becomes 1. The 25 passes unchanged although it is longer than the whole project length.
  m_controller->setClipVolume(0, 1.5);
  m_controller->setClipVolume(1, 0.4);
  m_controller->setClipDuration(1, -3);
  m_controller->setClipDuration(2, 25);
  EXPECT_EQ(state().clipVolumes(), (QList<double>{1.0, 0.4, 1.0}));
  EXPECT_EQ(state().clipDurations(), (QList<int>{4, 1, 25}));
  // Editing single clips does not touch the project length: it stays at 10 while the clips add up
  // to 4 + 1 + 25 = 30.
  EXPECT_EQ(state().durationSeconds, 10);
  EXPECT_EQ(state().totalDurationSeconds(), 30);
  // Setting the project length divides play times afresh, but must leave the volumes as they were.
  m_controller->setDuration(6);
  EXPECT_EQ(state().clipVolumes(), (QList<double>{1.0, 0.4, 1.0}));

  const EditorState before = state();
  QSignalSpy changes(m_controller.get(), &EditorController::stateChanged);
  forgetSession();
  // Three items make 0 to 2 valid, so 3 is the first index past the end. Ignored calls must
  // neither signal a change nor cause a save.
  for (int index : {-1, 3, 99}) {
    m_controller->selectMedia(index);
    m_controller->removeMediaAt(index);
    m_controller->setClipDuration(index, 5);
    m_controller->setClipVolume(index, 0.1);
  }
  EXPECT_EQ(state(), before);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_FALSE(sessionStored());

  m_controller->selectMedia(2);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_FALSE(sessionStored()) << "selection is not saved";

  m_controller->setPresetById(QStringLiteral("square"));
  m_controller->setEffect(ClipEffect::shake);
  m_controller->setTransition(FrameTransition::glitch);
  m_controller->setFillFrame(true);
  m_controller->setExportQuality(ExportQuality::hd720);
  // One signal from the selection above plus one from each of the five setters.
  EXPECT_EQ(changes.count(), 6);
  EXPECT_EQ(storedSession(), asRestored(state()));
  EXPECT_EQ(storedSession()->preset.label, QStringLiteral("Square Post"));
  EXPECT_EQ(state().resizeMode, ResizeMode::fill);
}

TEST_F(EditorControllerTest, SoundtrackLengthRetimesTheTimeline) {
  pickTimeline({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
  m_probe.setLength(QStringLiteral("voice.m4a"), 13);
  QCoro::waitFor(m_controller->setNarration(pickedFile(QStringLiteral("voice.m4a"))));
  EXPECT_TRUE(state().audioPath->startsWith(m_dirs.applicationSupport() + QStringLiteral("/Kavendum Source Media/audio/")));
  // The length is asked of the stored copy, not of the file the user picked, and only once.
  EXPECT_EQ(m_probe.askedPaths(), QStringList{*state().audioPath});
  EXPECT_TRUE(state().audioIsNarration);
  EXPECT_EQ(state().audioDurationSeconds, 13);
  EXPECT_EQ(state().durationSeconds, 13);
  // 13 over 3 is 4 each with 1 left over, so the first item gets 5.
  EXPECT_EQ(state().clipDurations(), (QList<int>{5, 4, 4}));
  EXPECT_EQ(storedSession(), asRestored(state()));

  // An unreadable length keeps the soundtrack without one and leaves play times alone.
  QCoro::waitFor(m_controller->setAudioPath(pickedFile(QStringLiteral("unknown.wav"))));
  EXPECT_TRUE(state().audioPath->endsWith(QStringLiteral("_unknown.wav")));
  EXPECT_FALSE(state().audioIsNarration);
  EXPECT_EQ(state().audioDurationSeconds, std::nullopt);
  EXPECT_EQ(state().clipDurations(), (QList<int>{5, 4, 4}));
  EXPECT_EQ(storedSession(), asRestored(state()));

  // A file that is gone changes nothing and says so.
  const EditorState before = state();
  EXPECT_EQ(QCoro::waitFor(test::failureOf<FileError>(
                m_controller->setAudioPath(m_dirs.root() + QStringLiteral("/picked/none.mp3")))),
            QStringLiteral("Could not read \u201Cnone.mp3\u201D. Nothing was added."));
  EXPECT_EQ(state(), before);

  m_controller->removeAudio();
  EXPECT_EQ(state().audioPath, std::nullopt);
  // Removing the soundtrack keeps the timing it gave: the clips still add up to 13.
  EXPECT_EQ(state().clipDurations(), (QList<int>{5, 4, 4}));
  EXPECT_EQ(state().durationSeconds, 13);
  EXPECT_EQ(storedSession(), asRestored(state()));
}

// Setting audio stores the path first and learns the length later. These steps change the
// soundtrack in between, by holding back the probe's answer.
TEST_F(EditorControllerTest, ALateProbeAnswerForReplacedAudioIsIgnored) {
  pickTimeline({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
  m_probe.setLength(QStringLiteral("song.mp3"), 30);
  m_probe.hold();

  auto removed = m_controller->setAudioPath(pickedFile(QStringLiteral("song.mp3")));
  // Waits until the path is in the state while the length is still held back. Removing the audio
  // any earlier would not test the late answer.
  ASSERT_TRUE(QTest::qWaitFor([&] { return state().audioPath.has_value(); }));
  m_controller->removeAudio();
  m_probe.release();
  QCoro::waitFor(std::move(removed));
  EXPECT_EQ(state().audioPath, std::nullopt);
  // Still the original 10 seconds over two items. Had the late answer of 30 been applied, each
  // would be 15.
  EXPECT_EQ(state().clipDurations(), (QList<int>{5, 5}));
  EXPECT_EQ(state().durationSeconds, 10);

  // Replaced by another soundtrack meanwhile: the first answer must not re-time it either.
  m_probe.setLength(QStringLiteral("other.mp3"), 4);
  m_probe.hold();
  m_clock.advance(1);
  auto first = m_controller->setAudioPath(pickedFile(QStringLiteral("song.mp3")));
  // The earlier soundtrack was removed, so a path appearing here can only belong to the new first
  // call.
  ASSERT_TRUE(QTest::qWaitFor([&] { return state().audioPath.has_value(); }));
  m_clock.advance(1);
  m_probe.release();
  QCoro::waitFor(m_controller->setAudioPath(pickedFile(QStringLiteral("other.mp3"))));
  QCoro::waitFor(std::move(first));
  EXPECT_TRUE(state().audioPath->endsWith(QStringLiteral("_other.mp3")));
  EXPECT_EQ(state().audioDurationSeconds, 4);
  // The 4 seconds of other.mp3 over two items. The 30 of song.mp3 must not win, even though its
  // task is waited for last.
  EXPECT_EQ(state().clipDurations(), (QList<int>{2, 2}));
}

TEST_F(EditorControllerTest, ResetStartsOverAndForgetsTheSessionButKeepsCopies) {
  pickTimeline({QStringLiteral("a.jpg")});
  const QString copy = state().media[0].path();
  m_controller->setExportQuality(ExportQuality::uhd2160);
  ASSERT_TRUE(sessionStored());
  m_controller->reset();
  EXPECT_EQ(state(), initialEditorState);
  EXPECT_FALSE(sessionStored());
  // Reset drops the session but not the stored media file.
  EXPECT_TRUE(QFile::exists(copy));
  // A fresh controller confirms that nothing of the old project is left to restore.
  EXPECT_EQ(makeController()->state(), initialEditorState);
}

TEST_F(EditorControllerTest, StartsFromTheSavedSessionOrFromScratchWhenItIsRejected) {
  pickTimeline({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
  m_controller->selectMedia(1);
  EXPECT_EQ(makeController()->state(), asRestored(state()));

  // The play time 7.5 is not a whole number of seconds, and the record is refused as a whole
  // rather than rounded or partly loaded.
  const QString broken = QStringLiteral(R"({"media":[{"path":"%1","d":7.5}]})").arg(state().media[0].path());
  // Any save still on its way must finish before the broken text is written, or it could replace
  // that text.
  m_controller->flushSession();
  m_settings.setValue(preference_keys::editorSession, broken);
  EXPECT_EQ(makeController()->state(), initialEditorState);
  // Starting from scratch must not overwrite the refused record: the stored text stays exactly as
  // it was.
  EXPECT_EQ(m_settings.value(preference_keys::editorSession).toString(), broken);
}

TEST_F(EditorControllerTest, PrepareForExportNeedsEveryMediaFileButNotTheAudio) {
  m_probe.setLength(QStringLiteral("song.mp3"), 8);
  pickTimeline({QStringLiteral("a.jpg"), QStringLiteral("b.mov")});
  QCoro::waitFor(m_controller->setAudioPath(pickedFile(QStringLiteral("song.mp3"))));
  m_controller->setClipVolume(1, 0.3);
  const EditorState ready = state();

  EXPECT_EQ(QCoro::waitFor(m_controller->prepareForExport()), ready);
  EXPECT_EQ(state(), ready);

  QFile::remove(*ready.audioPath);
  // Export preparation still succeeds with the soundtrack file deleted, and the returned state
  // keeps its path.
  EXPECT_EQ(QCoro::waitFor(m_controller->prepareForExport()), ready);

  QFile::remove(ready.media[1].path());
  EXPECT_EQ(QCoro::waitFor(test::failureOf<FileError>(m_controller->prepareForExport())),
            QStringLiteral("Kavendum could not read the selected media. Please choose the file again."));
  // A failed preparation leaves the timeline as it was, including the item whose file is gone.
  EXPECT_EQ(state(), ready);
}

TEST_F(EditorControllerTest, PrepareForExportBringsOutsideFilesIntoTheStore) {
  // A session written by hand (or an older version) may point outside the store.
  const QString outside = pickedFile(QStringLiteral("outside.jpg"));
  // Writes the record straight to the preferences, because importing through the controller would
  // copy the file into the store first.
  m_preferences.saveEditorSession(editor_session::toRecord(
      initialEditorState.copyWith({.media = QList<MediaItem>{MediaItem(outside, 6, 0.5)}})));
  // The old controller has had no edits, so the flush inside makeController() has no newer session
  // to put over the record just written.
  m_controller = makeController();
  const EditorState prepared = QCoro::waitFor(m_controller->prepareForExport());
  ASSERT_EQ(prepared.media.size(), 1);
  EXPECT_NE(prepared.media[0].path(), outside);
  EXPECT_TRUE(prepared.media[0].path().endsWith(QStringLiteral("_outside.jpg")));
  EXPECT_EQ(prepared.media[0].durationSeconds(), 6);
  EXPECT_EQ(prepared.media[0].volume(), 0.5);
  // The new path is saved too, so the next start already refers to the stored copy.
  EXPECT_EQ(storedSession(), asRestored(prepared));
}

// Each item gets the whole quotient, and the remainder goes one second at a time to the first
// items. The minimum of one second wins over the total, so 3 seconds over 5 items adds up to 5. A
// count of zero or less gives an empty list.
TEST(EditorControllerHelpers, EvenDistribution) {
  EXPECT_EQ(EditorController::distributeEvenly(3, 10), (QList<int>{4, 3, 3}));
  EXPECT_EQ(EditorController::distributeEvenly(5, 3), (QList<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(EditorController::distributeEvenly(2, 0), (QList<int>{1, 1}));
  EXPECT_EQ(EditorController::distributeEvenly(4, 4), (QList<int>{1, 1, 1, 1}));
  EXPECT_TRUE(EditorController::distributeEvenly(0, 10).isEmpty());
  EXPECT_TRUE(EditorController::distributeEvenly(-1, 10).isEmpty());
}

}  // namespace
}  // namespace kav

namespace kav {
namespace {

// Every kind of edit in one walk: undo takes each back in turn, redo brings each again, and
// what is saved follows.
TEST_F(EditorControllerTest, EveryEditCanBeUndoneAndRedoneAndTheSessionFollows) {
  QSignalSpy history(m_controller.get(), &EditorController::historyChanged);
  EXPECT_FALSE(m_controller->canUndo());
  std::vector<EditorState> states{state()};
  // Runs one edit and records the state after it. The check that it differs from the previous
  // state matters, because an edit without effect would put the recorded list out of step with the
  // undo history.
  auto step = [&](const std::function<void()>& edit) {
    edit();
    EXPECT_NE(state(), states.back()) << "step " << states.size();
    states.push_back(state());
  };
  step([&] { pickTimeline({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")}); });
  step([&] {
    m_picker.willPick({pickedFile(QStringLiteral("d.jpg"))});
    QCoro::waitFor(m_controller->addMedia());
  });
  step([&] { m_controller->removeMediaAt(1); });
  step([&] { m_controller->reorderMedia(0, 3); });
  step([&] { m_controller->setDuration(20); });
  step([&] { m_controller->setClipDuration(0, 9); });
  // Only the state after 0.4 is recorded, so one undo must go back to the volume before 0.9 and
  // not to 0.7.
  step([&] {
    // One drag of a volume slider is one step.
    for (double v : {0.9, 0.7, 0.4}) m_controller->setClipVolume(2, v);
  });
  step([&] { m_controller->setPresetById(QStringLiteral("landscape")); });
  step([&] { m_controller->setExportQuality(ExportQuality::hd720); });
  step([&] { m_controller->setFillFrame(true); });
  step([&] { m_controller->setEffect(ClipEffect::kenBurns); });
  step([&] { m_controller->setTransition(FrameTransition::slideUp); });
  m_probe.setLength(QStringLiteral("song.mp3"), 12);
  step([&] { QCoro::waitFor(m_controller->setAudioPath(pickedFile(QStringLiteral("song.mp3")))); });
  step([&] { m_controller->removeAudio(); });
  m_probe.setLength(QStringLiteral("voice.m4a"), 7);
  step([&] { QCoro::waitFor(m_controller->setNarration(pickedFile(QStringLiteral("voice.m4a")))); });
  EXPECT_GT(history.count(), 0);

  // Selecting is not an edit.
  m_controller->selectMedia(1);
  // Replaces the last recorded state instead of adding one, since selecting makes no undo step.
  // The final redo must then bring back this selection as well.
  states.back() = state();

  // Entry 0 is the state before the first edit, so each round undoes edit i and expects entry i -
  // 1.
  for (size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(m_controller->canUndo()) << i;
    m_controller->undo();
    EXPECT_EQ(state(), states[i - 1]) << "undo to " << i - 1;
    // Leaves out the saved session for the last undo, which returns to the untouched project.
    if (i > 1) {
      EXPECT_EQ(storedSession(), asRestored(state())) << i - 1;
    }
  }
  EXPECT_FALSE(m_controller->canUndo());
  for (size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(m_controller->canRedo()) << i;
    m_controller->redo();
    EXPECT_EQ(state(), states[i]) << "redo to " << i;
  }
  EXPECT_FALSE(m_controller->canRedo());
  EXPECT_EQ(storedSession(), asRestored(state()));

  // A new edit after an undo ends the redo steps; starting over forgets them all.
  m_controller->undo();
  // Makes a different edit while one redo step is waiting, which must discard that step.
  m_controller->setDuration(30);
  EXPECT_FALSE(m_controller->canRedo());
  m_controller->reset();
  EXPECT_FALSE(m_controller->canUndo());
}

TEST_F(EditorControllerTest, AHundredEditsCanAllBeUndone) {
  pickTimeline({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
  const EditorState first = state();
  // Alternates between the clips so that neighbouring edits are not one continued change of the
  // same clip. Clip 0 gets values from 2 to 8 and clip 1 from 12 to 18, and two edits of the same
  // clip in a row always differ because i % 7 does.
  for (int i = 0; i < 120; ++i) m_controller->setClipDuration(i % 2, 2 + i % 7 + (i % 2) * 10);
  int undone = 0;
  // Stops at the state after the pick, so the pick itself is not undone. Both clips start at 5 and
  // clip 1 is never set to 5, so no state in between ends the loop early.
  while (m_controller->canUndo() && state() != first) {
    m_controller->undo();
    ++undone;
  }
  EXPECT_EQ(state(), first);
  EXPECT_GE(undone, 100);
}

}  // namespace
}  // namespace kav
