#include "editor_flow_fixture.h"

#include <QPointer>

// The preview plays a clip at the volume the editor holds for it. Video pixels are not checked
// (a virtual display may draw them black); the players, their sources, states and audio outputs are.
namespace kav::test {
namespace {

const QSize kPlaybackWide{1280, 860};
constexpr int kPlayingState = 1;  // QMediaPlayer::PlayingState

class PreviewPlaybackTest : public EditorFlowTest {
 protected:
  // A second of test picture with a steady tone.
  QString soundingClip(const QString& name) {
    return ffmpegFile(name, {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("testsrc=size=64x112:rate=10:duration=1"), QStringLiteral("-f"),
                             QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("sine=frequency=440:duration=1"), QStringLiteral("-pix_fmt"),
                             QStringLiteral("yuv420p"), QStringLiteral("-shortest")});
  }

  QList<QQuickItem*> clips() const {
    return findItems(m_view->window()->contentItem(),
                     [](QQuickItem* item) { return item->objectName() == QStringLiteral("previewClip"); });
  }
  static QObject* playerOf(QQuickItem* clip) { return clip ? clip->property("player").value<QObject*>() : nullptr; }
  static QObject* audioOf(QQuickItem* clip) {
    QObject* player = playerOf(clip);
    return player ? player->property("audioOutput").value<QObject*>() : nullptr;
  }
  static bool sounds(QQuickItem* clip) {
    QObject* player = playerOf(clip);
    QObject* audio = audioOf(clip);
    return player && audio && player->property("playbackState").toInt() == kPlayingState &&
           !audio->property("muted").toBool() && audio->property("volume").toReal() > 0;
  }
  int soundingCount() const {
    int count = 0;
    for (QQuickItem* clip : clips()) count += sounds(clip) ? 1 : 0;
    return count;
  }
};

TEST_F(PreviewPlaybackTest, TheSelectedClipPlaysAtItsVolumeAndAPhotoStopsIt) {
  pickTimeline({soundingClip("tone.mp4"), photo("b.png")});
  m_controller->setClipVolume(0, 0.5);
  show("EditorView", kPlaybackWide);

  QTRY_COMPARE(clips().size(), 1);
  QQuickItem* clip = clips().first();
  QPointer<QObject> player = playerOf(clip);
  QObject* audio = audioOf(clip);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(player->property("source").toUrl(), QUrl::fromLocalFile(state().media[0].path()));
  QTRY_COMPARE(player->property("playbackState").toInt(), kPlayingState);
  EXPECT_DOUBLE_EQ(audio->property("volume").toReal(), 0.5);
  EXPECT_FALSE(audio->property("muted").toBool());
  // The poster stays until frames come; it is the clip's first frame, not a blank box.
  EXPECT_NE(named(QStringLiteral("clipPoster")), nullptr);

  // The volume follows the editor while the clip plays, without starting it over.
  for (double volume : {0.0, 0.25, 1.0}) {
    m_controller->setClipVolume(0, volume);
    QTRY_COMPARE(audio->property("volume").toReal(), volume);
    EXPECT_EQ(player->property("playbackState").toInt(), kPlayingState) << volume;
  }

  // A photo has no sound: the player goes.
  m_controller->selectMedia(1);
  QTRY_VERIFY(player.isNull());
  EXPECT_TRUE(clips().isEmpty());
  EXPECT_EQ(soundingCount(), 0);

  // Back on the clip, it plays again at the volume it has now.
  m_controller->selectMedia(0);
  QTRY_COMPARE(clips().size(), 1);
  QTRY_VERIFY(sounds(clips().first()));
  EXPECT_DOUBLE_EQ(audioOf(clips().first())->property("volume").toReal(), 1.0);
}

// Two previews of the project at once (the Create screen under the pushed preview): only the
// newest sounds, and hiding a screen, as leaving its tab or route does, stops its clip.
TEST_F(PreviewPlaybackTest, OneClipSoundsAtATimeAndLeavingStopsIt) {
  pickTimeline({soundingClip("tone.mp4")});
  m_view = std::make_unique<QuickView>(QByteArray(R"(
import QtQuick
import QtQuick.Layouts
import Kavendum.Editor
Item {
    property alias tab: tabs.currentIndex
    property alias previewShown: preview.visible
    StackLayout {
        id: tabs
        width: 1280; height: 860
        EditorView {}
        Item {}
    }
    PreExportPreviewScreen { id: preview; visible: false; width: 412; height: 860 }
}
)"),
                                       kPlaybackWide);
  QQuickItem* root = m_view->root();
  QTRY_COMPARE(clips().size(), 1);
  QTRY_COMPARE(soundingCount(), 1);
  QPointer<QObject> editorPlayer = playerOf(clips().first());

  root->setProperty("previewShown", true);
  QTRY_COMPARE(clips().size(), 2);
  // The preview's clip started last: it sounds, the editor's is muted.
  QTRY_COMPARE(soundingCount(), 1);
  for (QQuickItem* clip : clips())
    EXPECT_EQ(sounds(clip), playerOf(clip) != editorPlayer) << playerOf(clip);

  // The preview leaves; the editor's clip sounds again.
  root->setProperty("previewShown", false);
  QTRY_COMPARE(clips().size(), 1);
  QTRY_VERIFY(sounds(clips().first()));
  EXPECT_EQ(playerOf(clips().first()), editorPlayer);
  root->setProperty("tab", 1);
  QTRY_VERIFY(editorPlayer.isNull());
  EXPECT_EQ(soundingCount(), 0);
  root->setProperty("tab", 0);
  QTRY_COMPARE(clips().size(), 1);
  QTRY_COMPARE(soundingCount(), 1);
}

}  // namespace
}  // namespace kav::test
