import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtMultimedia
import Kavendum.Design
import Kavendum.Widgets

// A framed player for a video player its caller owns: the picture, restart, ±5 s, play/pause,
// the time, a seek slider, volume with mute and full screen. It never creates, initialises or
// releases the player. Keys while it has focus: Space plays or pauses, Left and Right seek 5 s,
// M mutes, F toggles full screen.
Rectangle {
    id: panel
    objectName: "videoPlayerPanel"
    property MediaPlayer player: null
    property real panelHeight: 340
    readonly property bool fullScreen: fullScreenView.opened
    // Too narrow for every control in one row (the phone-like layout): sound and full screen
    // move beside the seek slider and the volume slider is left out; M still mutes.
    readonly property bool compact: width < 480

    // A stalled stream keeps its controls: the user may still pause or seek away from the stall.
    readonly property bool ready: player !== null
        && (player.mediaStatus === MediaPlayer.LoadedMedia || player.mediaStatus === MediaPlayer.BufferedMedia
            || player.mediaStatus === MediaPlayer.BufferingMedia || player.mediaStatus === MediaPlayer.EndOfMedia
            || player.mediaStatus === MediaPlayer.StalledMedia)
    readonly property AudioOutput audio: player ? player.audioOutput : null
    readonly property bool muted: audio !== null && audio.muted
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
    function toggleMute() {
        if (audio)
            audio.muted = !audio.muted
    }
    function setVolume(value) {
        if (!audio)
            return
        audio.volume = value
        if (value > 0 && audio.muted)
            audio.muted = false
    }
    function toggleFullScreen() {
        if (fullScreenView.opened)
            fullScreenView.close()
        else if (ready)
            fullScreenView.open()
    }
    // The player keys; true when the key was one of them.
    function handleKey(event) {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
            return false
        switch (event.key) {
        case Qt.Key_Space: toggle(); return true
        case Qt.Key_Left: seekBy(-5000); return true
        case Qt.Key_Right: seekBy(5000); return true
        case Qt.Key_M: toggleMute(); return true
        case Qt.Key_F: toggleFullScreen(); return true
        }
        return false
    }

    // The picture goes to this panel's output (or the full-screen one), whichever player is
    // handed over.
    onPlayerChanged: if (player) player.videoOutput = fullScreenView.opened ? fullOutput : output

    activeFocusOnTab: true
    Keys.onPressed: event => { event.accepted = panel.handleKey(event) }
    // Focus comes with the video, unless the user is already somewhere else (typing, say).
    onReadyChanged: {
        const window = panel.Window.window
        if (ready && window && (!window.activeFocusItem || window.activeFocusItem === window.contentItem))
            panel.forceActiveFocus()
    }

    color: Qt.rgba(0x14 / 255, 0x11 / 255, 0x1F / 255, 0.82)
    border.width: panel.activeFocus && panel.focusReason === Qt.TabFocusReason ? 2 : 1
    border.color: panel.activeFocus && panel.focusReason === Qt.TabFocusReason ? Theme.accentViolet : Theme.hairline
    radius: Theme.radiusLarge
    implicitHeight: layout.implicitHeight + 16

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: Theme.spacingSmall
        spacing: Theme.spacingSmall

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
                radius: Theme.radiusLarge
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
                    onClicked: { panel.forceActiveFocus(); panel.toggle() }
                    onDoubleClicked: panel.toggleFullScreen()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXSmall
            RoundButton {
                FocusRing {}
                objectName: "restartButton"
                enabled: panel.ready
                flat: false
                Material.background: Theme.scheme.surfaceContainerHighest
                Accessible.name: qsTr("Restart")
                ToolTip.text: qsTr("Restart")
                ToolTip.visible: hovered
                contentItem: KavendumIcon { name: "replay"; variant: "round"; size: 20; color: Theme.bodyText; opacity: parent.enabled ? 1 : 0.4 }
                onClicked: panel.seekTo(0)
            }
            RoundButton {
                FocusRing {}
                objectName: "backFiveButton"
                enabled: panel.ready
                flat: true
                Accessible.name: qsTr("Back 5 seconds")
                ToolTip.text: qsTr("Back 5 seconds")
                ToolTip.visible: hovered
                contentItem: KavendumIcon { name: "replay_5"; variant: "round"; size: 22; color: Theme.bodyText; opacity: parent.enabled ? 1 : 0.4 }
                onClicked: panel.seekBy(-5000)
            }
            RoundButton {
                FocusRing {}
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
                FocusRing {}
                objectName: "forwardFiveButton"
                enabled: panel.ready
                flat: true
                Accessible.name: qsTr("Forward 5 seconds")
                ToolTip.text: qsTr("Forward 5 seconds")
                ToolTip.visible: hovered
                contentItem: KavendumIcon { name: "forward_5"; variant: "round"; size: 22; color: Theme.bodyText; opacity: parent.enabled ? 1 : 0.4 }
                onClicked: panel.seekBy(5000)
            }
            Item { Layout.fillWidth: true }
            KavendumText {
                objectName: "playerTimeText"
                text: panel.timeText
                color: Theme.mutedText
                font.family: Theme.monoFontFamily
                font.pixelSize: 12
                font.weight: Font.DemiBold
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            RoundButton {
                FocusRing {}
                objectName: "muteButton"
                visible: panel.audio !== null && !panel.compact
                flat: true
                Accessible.name: panel.muted ? "Unmute" : "Mute"
                ToolTip.text: (panel.muted ? "Unmute" : "Mute") + " (M)"
                ToolTip.visible: hovered
                contentItem: KavendumIcon {
                    name: panel.muted || (panel.audio && panel.audio.volume === 0) ? "volume_off" : "volume_up"
                    variant: "round"; size: 20; color: Theme.bodyText
                }
                onClicked: panel.toggleMute()
            }
            KavendumSlider {
                objectName: "volumeSlider"
                visible: panel.audio !== null && !panel.compact
                Layout.preferredWidth: 96
                from: 0
                to: 1
                value: panel.audio ? (panel.muted ? 0 : panel.audio.volume) : 0
                Accessible.name: qsTr("Volume")
                onMoved: panel.setVolume(value)
            }
            RoundButton {
                FocusRing {}
                objectName: "fullScreenButton"
                visible: !panel.compact
                enabled: panel.ready
                flat: true
                Accessible.name: panel.fullScreen ? "Exit full screen" : "Full screen"
                ToolTip.text: (panel.fullScreen ? "Exit full screen" : "Full screen") + " (F)"
                ToolTip.visible: hovered
                contentItem: KavendumIcon {
                    name: panel.fullScreen ? "fullscreen_exit" : "fullscreen"
                    variant: "round"; size: 22; color: Theme.bodyText; opacity: parent.enabled ? 1 : 0.4
                }
                onClicked: panel.toggleFullScreen()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXSmall
            KavendumSlider {
                objectName: "seekSlider"
                Layout.fillWidth: true
                enabled: panel.ready
                from: 0
                to: PlayerPanelMath.sliderMaximum(panel.duration)
                value: PlayerPanelMath.sliderValue(panel.position, panel.duration)
                Material.accent: Theme.accentViolet
                Accessible.name: qsTr("Seek")
                onMoved: panel.seekTo(PlayerPanelMath.roundToMillisecond(value))
            }
            RoundButton {
                FocusRing {}
                objectName: "compactMuteButton"
                visible: panel.audio !== null && panel.compact
                flat: true
                Accessible.name: panel.muted ? "Unmute" : "Mute"
                ToolTip.text: (panel.muted ? "Unmute" : "Mute") + " (M)"
                ToolTip.visible: hovered
                contentItem: KavendumIcon {
                    name: panel.muted || (panel.audio && panel.audio.volume === 0) ? "volume_off" : "volume_up"
                    variant: "round"; size: 20; color: Theme.bodyText
                }
                onClicked: panel.toggleMute()
            }
            RoundButton {
                FocusRing {}
                objectName: "compactFullScreenButton"
                visible: panel.compact
                enabled: panel.ready
                flat: true
                Accessible.name: panel.fullScreen ? "Exit full screen" : "Full screen"
                ToolTip.text: (panel.fullScreen ? "Exit full screen" : "Full screen") + " (F)"
                ToolTip.visible: hovered
                contentItem: KavendumIcon {
                    name: panel.fullScreen ? "fullscreen_exit" : "fullscreen"
                    variant: "round"; size: 22; color: Theme.bodyText; opacity: parent.enabled ? 1 : 0.4
                }
                onClicked: panel.toggleFullScreen()
            }
        }
    }

    // Full screen: the window goes full screen and the picture moves to a view over everything;
    // Escape, F or the button come back.
    Popup {
        id: fullScreenView
        objectName: "fullScreenPlayer"
        parent: Overlay.overlay
        // Above screens lifted into the overlay (the library's video screen) and their dialogs.
        z: 1000
        x: 0
        y: 0
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        modal: true
        focus: true
        padding: 0
        closePolicy: Popup.CloseOnEscape
        property int windowVisibility: Window.Windowed
        background: Rectangle { color: "black" }
        onAboutToShow: {
            const window = panel.Window.window
            windowVisibility = window ? window.visibility : Window.Windowed
            if (window)
                window.visibility = Window.FullScreen
            if (panel.player)
                panel.player.videoOutput = fullOutput
        }
        onClosed: {
            if (panel.player)
                panel.player.videoOutput = output
            const window = panel.Window.window
            if (window && window.visibility === Window.FullScreen)
                window.visibility = windowVisibility === Window.FullScreen ? Window.Windowed : windowVisibility
            panel.forceActiveFocus()
        }
        contentItem: Item {
            focus: true
            Keys.onPressed: event => { event.accepted = panel.handleKey(event) }
            VideoOutput {
                id: fullOutput
                anchors.fill: parent
            }
            MouseArea {
                anchors.fill: parent
                onClicked: panel.toggle()
                onDoubleClicked: panel.toggleFullScreen()
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 64
                color: "#99000000"
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    spacing: Theme.spacingSmall
                    RoundButton {
                        FocusRing {}
                        flat: true
                        Accessible.name: panel.playing ? "Pause" : "Play"
                        contentItem: KavendumIcon { name: panel.playing ? "pause" : "play_arrow"; variant: "round"; size: 26; color: "white" }
                        onClicked: panel.toggle()
                    }
                    KavendumText {
                        text: panel.timeText
                        color: "white"
                        font.family: Theme.monoFontFamily
                        font.pixelSize: 13
                    }
                    KavendumSlider {
                        Layout.fillWidth: true
                        from: 0
                        to: PlayerPanelMath.sliderMaximum(panel.duration)
                        value: PlayerPanelMath.sliderValue(panel.position, panel.duration)
                        Accessible.name: qsTr("Seek")
                        onMoved: panel.seekTo(PlayerPanelMath.roundToMillisecond(value))
                    }
                    RoundButton {
                        FocusRing {}
                        flat: true
                        visible: panel.audio !== null
                        Accessible.name: panel.muted ? "Unmute" : "Mute"
                        contentItem: KavendumIcon { name: panel.muted ? "volume_off" : "volume_up"; variant: "round"; size: 22; color: "white" }
                        onClicked: panel.toggleMute()
                    }
                    RoundButton {
                        FocusRing {}
                        flat: true
                        Accessible.name: qsTr("Exit full screen")
                        contentItem: KavendumIcon { name: "fullscreen_exit"; variant: "round"; size: 24; color: "white" }
                        onClicked: fullScreenView.close()
                    }
                }
            }
        }
    }
}
