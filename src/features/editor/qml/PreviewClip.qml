import QtQuick
import QtMultimedia
import Kavendum.Design
import Kavendum.Editor
import Kavendum.Widgets

// A clip in the preview, playing in a loop at the item's volume (0 silent, 1 as recorded). Its
// first frame stands in as the poster until the player shows frames. Only the newest clip to
// start sounds; the others stay muted.
Item {
    id: clip
    objectName: "previewClip"
    property string path
    property real volume: 1
    property bool fill: false
    readonly property MediaPlayer player: player
    // Frames are coming: the poster can go.
    readonly property bool started: player.playbackState === MediaPlayer.PlayingState && player.position > 0
    readonly property bool audible: PreviewSound.owner === player

    // Declared first, so it is also torn down before the output it draws into.
    MediaPlayer {
        id: player
        objectName: "previewClipPlayer"
        source: LocalFileUrl.of(clip.path)
        loops: MediaPlayer.Infinite
        videoOutput: output
        audioOutput: AudioOutput {
            objectName: "previewClipAudio"
            volume: Math.max(0, Math.min(1, clip.volume))
            muted: !clip.audible
        }
        // Another clip chosen in the same place starts from its beginning, and takes the sound.
        onSourceChanged: clip.start()
    }

    VideoThumbnail {
        objectName: "clipPoster"
        anchors.fill: parent
        path: clip.path
        radius: 0
        showPlayMark: false
        visible: !clip.started
    }
    VideoOutput {
        id: output
        anchors.fill: parent
        fillMode: clip.fill ? VideoOutput.PreserveAspectCrop : VideoOutput.PreserveAspectFit
        visible: clip.started
    }
    function start() {
        if (player.source.toString().length === 0) return
        PreviewSound.claim(player)
        player.play()
    }

    Component.onCompleted: start()
    // The pipeline ends before the output goes; a playing one torn down with it can write into freed memory.
    Component.onDestruction: {
        PreviewSound.release(player)
        player.stop()
        player.source = ""
    }
}
