import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtMultimedia
import Kavendum.Design
import Kavendum.Widgets

// A framed player for a video player its caller owns: the picture, restart, ±5 s, play/pause,
// the time and a seek slider. It never creates, initialises or releases the player.
Rectangle {
    id: panel
    objectName: "videoPlayerPanel"
    property MediaPlayer player: null
    property real panelHeight: 340

    readonly property bool ready: player !== null
        && (player.mediaStatus === MediaPlayer.LoadedMedia || player.mediaStatus === MediaPlayer.BufferedMedia
            || player.mediaStatus === MediaPlayer.BufferingMedia || player.mediaStatus === MediaPlayer.EndOfMedia)
    readonly property real duration: ready ? player.duration : 0
    readonly property real position: ready ? PlayerPanelMath.clampPosition(player.position, player.duration) : 0
    readonly property bool playing: ready && player.playbackState === MediaPlayer.PlayingState
    readonly property real aspect: ready ? PlayerPanelMath.aspectRatio(true, output.sourceRect.width, output.sourceRect.height)
                                         : 0.5625
    readonly property string timeText: PlayerPanelMath.formatTime(position) + " / " + PlayerPanelMath.formatTime(duration)

    function toggle() {
        if (!ready)
            return
        if (playing)
            player.pause()
        else
            player.play()
    }
    function seekBy(delta) {
        if (ready)
            player.position = PlayerPanelMath.seekTarget(player.position, delta, player.duration)
    }
    function seekTo(milliseconds) {
        if (ready)
            player.position = milliseconds
    }

    // The picture goes to this panel's output, whichever player is handed over.
    onPlayerChanged: if (player) player.videoOutput = output

    color: Qt.rgba(0x14 / 255, 0x11 / 255, 0x1F / 255, 0.82)
    border.width: 1
    border.color: Theme.hairline
    radius: 16
    implicitHeight: layout.implicitHeight + 16

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        Item {
            id: area
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(panel.panelHeight, 680 / panel.aspect, width / panel.aspect)
            readonly property real boxHeight: height
            readonly property real boxWidth: Math.min(width, 680, height * panel.aspect)

            Rectangle {
                id: videoBox
                width: area.boxWidth
                height: area.boxHeight
                anchors.centerIn: parent
                radius: 16
                clip: true
                color: panel.ready ? "black" : "#231E3C"

                VideoOutput {
                    id: output
                    anchors.fill: parent
                    visible: panel.ready
                }
                Rectangle {
                    anchors.fill: parent
                    visible: panel.ready && !panel.playing
                    color: "#55000000"
                    KavendumIcon {
                        anchors.centerIn: parent
                        name: "play_arrow"
                        variant: "round"
                        size: 64
                        color: "white"
                    }
                }
                BusyIndicator {
                    objectName: "playerSpinner"
                    anchors.centerIn: parent
                    visible: !panel.ready
                    running: visible
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: panel.ready
                    onClicked: panel.toggle()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            RoundButton {
                objectName: "restartButton"
                enabled: panel.ready
                flat: false
                Material.background: Theme.scheme.surfaceContainerHighest
                Accessible.name: "Restart"
                ToolTip.text: "Restart"
                ToolTip.visible: hovered
                contentItem: KavendumIcon { name: "replay"; variant: "round"; size: 20; color: Theme.bodyText; opacity: parent.enabled ? 1 : 0.4 }
                onClicked: panel.seekTo(0)
            }
            RoundButton {
                objectName: "backFiveButton"
                enabled: panel.ready
                flat: true
                Accessible.name: "Back 5 seconds"
                ToolTip.text: "Back 5 seconds"
                ToolTip.visible: hovered
                contentItem: KavendumIcon { name: "replay_5"; variant: "round"; size: 22; color: Theme.bodyText; opacity: parent.enabled ? 1 : 0.4 }
                onClicked: panel.seekBy(-5000)
            }
            RoundButton {
                objectName: "playPauseButton"
                enabled: panel.ready
                highlighted: true
                Material.accent: Theme.accentViolet
                Accessible.name: panel.playing ? "Pause" : "Play"
                ToolTip.text: panel.playing ? "Pause" : "Play"
                ToolTip.visible: hovered
                contentItem: KavendumIcon {
                    name: panel.playing ? "pause" : "play_arrow"
                    variant: "round"; size: 24; color: "white"; opacity: parent.enabled ? 1 : 0.4
                }
                onClicked: panel.toggle()
            }
            RoundButton {
                objectName: "forwardFiveButton"
                enabled: panel.ready
                flat: true
                Accessible.name: "Forward 5 seconds"
                ToolTip.text: "Forward 5 seconds"
                ToolTip.visible: hovered
                contentItem: KavendumIcon { name: "forward_5"; variant: "round"; size: 22; color: Theme.bodyText; opacity: parent.enabled ? 1 : 0.4 }
                onClicked: panel.seekBy(5000)
            }
            Item { Layout.fillWidth: true }
            KavendumText {
                objectName: "playerTimeText"
                text: panel.timeText
                color: Theme.mutedText
                font.family: Theme.fontFamily
                font.pixelSize: 12
                font.weight: Font.DemiBold
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Slider {
            objectName: "seekSlider"
            Layout.fillWidth: true
            enabled: panel.ready
            from: 0
            to: PlayerPanelMath.sliderMaximum(panel.duration)
            value: PlayerPanelMath.sliderValue(panel.position, panel.duration)
            Material.accent: Theme.accentViolet
            Accessible.name: "Seek"
            onMoved: panel.seekTo(PlayerPanelMath.roundToMillisecond(value))
        }
    }
}
