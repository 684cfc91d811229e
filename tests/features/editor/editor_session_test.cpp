/*
 * Checks how an editor project becomes a JSON record and comes back: the exact text written, the
 * wrong types that reject a record, the fields that fall back to a default, and what happens when
 * files are gone. The fixture creates three real files in a temporary folder, because reading
 * drops media whose file does not exist. Two of the tests splice a fragment into a valid record
 * with recordWith(), parse it through read() and look at the resulting EditorState, where an empty
 * optional means the record was rejected.
 */
#include "core/storage/json_text.h"
#include "features/editor/session/editor_session.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kav {
namespace {

class EditorSessionTest : public ::testing::Test {
 protected:
  // Opening for writing is enough to create the file; it stays empty, since only its presence and
  // name matter to these tests.
  QString existing(const QString& name) {
    const QString path = m_folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
  }
  // Malformed JSON fails the test here and is replaced by an empty map. An empty map reads as a
  // default project, so a typing mistake in a test's JSON cannot pass for a rejection.
  std::optional<EditorState> read(const QString& text) const {
    const auto record = json::readObject(text.toUtf8());
    EXPECT_TRUE(record.has_value()) << text.toStdString();
    return editor_session::fromRecord(record.value_or(QVariantMap()));
  }
  // A valid record with `patch` spliced in front of the later keys (later duplicates win).
  QString recordWith(const QString& patch) const {
    // The three values go in with one arg() call, which replaces in a single pass, so a percent
    // sign inside a path or patch is left alone.
    return QStringLiteral(R"({"media":[{"path":"%1","d":3,"vol":0.5}],"audioPath":"%2","audioDurationSeconds":9,%3})")
        .arg(m_photo, m_song, patch);
  }

  // Must stay above the three paths: members are initialised in declaration order, and existing()
  // already uses this folder.
  QTemporaryDir m_folder;
  QString m_photo = existing(QStringLiteral("photo.jpg"));
  QString m_clip = existing(QStringLiteral("clip.mov"));
  QString m_song = existing(QStringLiteral("song.m4a"));
};

TEST_F(EditorSessionTest, WritesKeysInOrderAndReadsTheSameProjectBack) {
  // Nearly every value differs from the initial state, so a field lost on the way shows up in the
  // comparison.
  const EditorState state = initialEditorState.copyWith({
      .media = QList<MediaItem>{MediaItem(m_photo, 3, 0.25), MediaItem(m_clip, 7, 1.0)},
      .selectedIndex = 1,
      .audioPath = m_song,
      .audioDurationSeconds = std::optional<int>(10),
      .audioIsNarration = true,
      .preset = presetById(QStringLiteral("landscape")),
      .durationSeconds = 10,
      .resizeMode = ResizeMode::fill,
      .exportQuality = ExportQuality::qhd1440,
      .effect = ClipEffect::kenBurns,
      .transition = FrameTransition::slideUp,
  });
  const QByteArray text = json::write(QVariant::fromValue(editor_session::toRecord(state)));
  // Compared as text, so key order counts too. A volume of 1.0 is written as 1.
  EXPECT_EQ(QString::fromUtf8(text),
            QStringLiteral(R"({"media":[{"path":"%1","d":3,"vol":0.25},{"path":"%2","d":7,"vol":1}],)"
                           R"("audioPath":"%3","audioDurationSeconds":10,"audioIsNarration":true,"presetId":"landscape",)"
                           R"("durationSeconds":10,"resizeMode":"fill","exportQuality":"qhd1440","effect":"kenBurns",)"
                           R"("transition":"slideUp"})")
                .arg(m_photo, m_clip, m_song));
  // The selected index is not part of the record, so a project saved with index 1 comes back with
  // 0.
  EXPECT_EQ(read(QString::fromUtf8(text)), state.copyWith({.selectedIndex = 0}));

  // An empty project still writes every key, with null for absent audio.
  const QByteArray initial = json::write(QVariant::fromValue(editor_session::toRecord(initialEditorState)));
  EXPECT_EQ(initial, QByteArray(R"({"media":[],"audioPath":null,"audioDurationSeconds":null,"audioIsNarration":false,)"
                                R"("presetId":"reels","durationSeconds":10,"resizeMode":"fit","exportQuality":"fhd1080",)"
                                R"("effect":"none","transition":"none"})"));
}

TEST_F(EditorSessionTest, WrongTypesRejectTheWholeRecord) {
  // Each row breaks one type and must reject everything, not just its own field. A duration of 7.5
  // fails because it is not a whole number, and an item without a path fails although an item with
  // a path to a missing file would merely be dropped.
  const QString rejected[] = {
      QStringLiteral(R"("media":[{"path":"%1","d":7.5}])").arg(m_photo),
      QStringLiteral(R"("media":[{"path":"%1","vol":"loud"}])").arg(m_photo),
      QStringLiteral(R"("media":[{"d":3}])"),
      QStringLiteral(R"("media":[{"path":null}])"),
      QStringLiteral(R"("media":[{"path":7}])"),
      QStringLiteral(R"("media":["%1"])").arg(m_photo),
      QStringLiteral(R"("media":{"path":"%1"})").arg(m_photo),
      QStringLiteral(R"("audioPath":5)"),
      QStringLiteral(R"("audioDurationSeconds":"9")"),
      QStringLiteral(R"("audioDurationSeconds":9.5)"),
      QStringLiteral(R"("audioIsNarration":"yes")"),
      QStringLiteral(R"("presetId":1)"),
      QStringLiteral(R"("durationSeconds":"10")"),
      QStringLiteral(R"("exportQuality":false)"),
      QStringLiteral(R"("effect":["glow"])"),
      QStringLiteral(R"("transition":{})"),
  };
  // Shows that the surrounding record is accepted, so the rejections below come from the patch
  // alone.
  ASSERT_TRUE(read(recordWith(QStringLiteral(R"("presetId":"square")"))).has_value());
  for (const QString& patch : rejected) EXPECT_EQ(read(recordWith(patch)), std::nullopt) << patch.toStdString();
}

TEST_F(EditorSessionTest, LenientFieldsFallBackInsteadOfRejecting) {
  // Names are matched by exact case: "FILL" is unknown and gives fit, and "Reels" is unknown and
  // gives the first preset. A null effect counts as absent.
  const auto restored = read(recordWith(QStringLiteral(R"("resizeMode":"FILL","presetId":"Reels","effect":null)")));
  ASSERT_TRUE(restored.has_value());
  EXPECT_EQ(restored->resizeMode, ResizeMode::fit);
  EXPECT_EQ(restored->preset, videoPresets().first());
  EXPECT_EQ(restored->exportQuality, ExportQuality::fhd1080);
  EXPECT_EQ(restored->effect, ClipEffect::none);
  EXPECT_EQ(restored->durationSeconds, 10);
  EXPECT_EQ(restored->audioDurationSeconds, 9);
  EXPECT_FALSE(restored->audioIsNarration);

  // Resize mode tolerates even a wrong type, unlike the effect or transition, where an array or
  // object rejects the record.
  EXPECT_EQ(read(recordWith(QStringLiteral(R"("resizeMode":42)")))->resizeMode, ResizeMode::fit);
  EXPECT_EQ(read(recordWith(QStringLiteral(R"("resizeMode":"fill")")))->resizeMode, ResizeMode::fill);
  // A project length of 0 is raised to the minimum of 1 second.
  EXPECT_EQ(read(recordWith(QStringLiteral(R"("durationSeconds":0)")))->durationSeconds, 1);

  const auto empty = read(QStringLiteral("{}"));
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->preset, presetById(QStringLiteral("reels")));
  EXPECT_EQ(*empty, initialEditorState.copyWith({.preset = videoPresets().first()}));
}

TEST_F(EditorSessionTest, MissingFilesDropOnlyTheirItemOrTheAudio) {
  // Of three items, the first is dropped because its file is gone. The second has its duration
  // raised from 0 to 1 and its volume lowered from 3 to 1.0. The third names neither and gets 10
  // seconds at full volume.
  const QString gone = m_folder.filePath(QStringLiteral("deleted.jpg"));
  const auto restored = read(QStringLiteral(
      R"({"media":[{"path":"%1","d":2},{"path":"%2","d":0,"vol":3},{"path":"%3"}],)"
      R"("audioPath":"%4","audioDurationSeconds":"ignored when the audio is gone","audioIsNarration":true})")
                                 .arg(gone, m_clip, m_photo, m_folder.filePath(QStringLiteral("gone.m4a"))));
  ASSERT_TRUE(restored.has_value());
  EXPECT_EQ(restored->media, (QList<MediaItem>{MediaItem(m_clip, 1, 1.0), MediaItem(m_photo, 10, 1.0)}));
  // The record holds no kind and the file is empty, so video can only follow from the path.
  EXPECT_EQ(restored->media[0].kind(), MediaKind::video);
  EXPECT_EQ(restored->selectedIndex, 0);
  // Once the audio file is missing, its other fields are not checked: the text given as its
  // duration would otherwise reject the record.
  EXPECT_EQ(restored->audioPath, std::nullopt);
  EXPECT_EQ(restored->audioDurationSeconds, std::nullopt);
  EXPECT_FALSE(restored->audioIsNarration);
}

}  // namespace
}  // namespace kav
