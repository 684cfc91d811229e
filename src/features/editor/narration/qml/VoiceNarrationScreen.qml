import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Navigation
import Kavendum.Narration

// Records the user's voice and hands the take to the project as its narration.
SidebarScaffold {
    id: screen
    objectName: "voiceNarrationScreen"
    title: qsTr("Voice Narration")
    appBar: ToolBar {
        Material.background: Theme.appBar.background
        Material.foreground: Theme.appBar.foreground
        RowLayout {
            anchors.fill: parent
            AbstractButton {
                Layout.leftMargin: 4
                implicitWidth: 48
                implicitHeight: 48
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Back")
                onClicked: Router.pop()
                contentItem: KavendumIcon { name: "arrow_back"; variant: "round"; size: 24 }
            }
            KavendumText {
                Layout.fillWidth: true
                text: qsTr("Voice Narration")
                font: Theme.titleLarge
            }
        }
    }

    readonly property alias viewModel: model
    readonly property var narration: model.state
    readonly property string phase: narration.phase

    VoiceNarrationViewModel {
        id: model
        onSnackRequested: message => snack.show(message)
        onCloseRequested: Router.pop()
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 64
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(scroller.width - 40, 560)
            x: (scroller.width - width) / 2
            y: 32
            spacing: Theme.spacingXLarge

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                KavendumIcon { name: "lock"; variant: "outlined"; size: 18; color: Theme.mutedText }
                KavendumText {
                    Layout.fillWidth: true
                    text: qsTr("Your recording stays on your device and is used only to create your video.")
                    color: Theme.mutedText
                    wrapMode: Text.Wrap
                }
            }

            Loader {
                Layout.fillWidth: true
                sourceComponent: screen.phase === "permissionDenied" ? deniedView
                               : screen.phase === "recorded" ? recordedView
                               : screen.phase === "recording" || screen.phase === "paused" ? recordingView
                               : idleView
            }
        }
    }

    PageSnackBar {
        id: snack
        objectName: "narrationSnackBar"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(parent.width - 32, 480)
    }

    Component {
        id: idleView
        ColumnLayout {
            spacing: 20
            MicrophoneCircle {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 24
                Layout.bottomMargin: 8
                active: false
            }
            KavendumText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Record your voice")
                font: Theme.headlineSmall
            }
            KavendumText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Tap the button and start speaking. You can pause, re-record, or remove it before adding it to your video.")
                color: Theme.mutedText
                wrapMode: Text.Wrap
                font: Theme.bodyMedium
            }
            KavendumPrimaryButton {
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: qsTr("Start Recording")
                iconName: "fiber_manual_record"
                pressAction: screen.narration.starting ? null : function() { model.startRecording() }
            }
        }
    }

    Component {
        id: deniedView
        ColumnLayout {
            spacing: Theme.spacingXLarge
            KavendumGlassCard {
                Layout.fillWidth: true
                implicitHeight: deniedColumn.implicitHeight + 48
                padding: 24
                ColumnLayout {
                    id: deniedColumn
                    width: parent.width
                    spacing: Theme.spacingMedium
                    KavendumIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "mic_off"
                        variant: "round"
                        size: 48
                        color: Theme.error
                    }
                    KavendumText {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Microphone access is off")
                        font: Theme.titleLarge
                    }
                    KavendumText {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Kavendum needs microphone access to record your narration. Turn it on in Settings, then come back to record.")
                        color: Theme.mutedText
                        wrapMode: Text.Wrap
                        font: Theme.bodyMedium
                    }
                }
            }
            KavendumPrimaryButton {
                Layout.fillWidth: true
                text: qsTr("Open Settings")
                iconName: "settings"
                pressAction: function() { model.openSettings() }
            }
        }
    }

    Component {
        id: recordingView
        ColumnLayout {
            id: recordingColumn
            readonly property bool recording: screen.phase === "recording"
            spacing: Theme.spacingLarge
            MicrophoneCircle {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 24
                Layout.bottomMargin: 16
                active: recordingColumn.recording
                level: screen.narration.level
            }
            KavendumText {
                objectName: "elapsedText"
                Layout.alignment: Qt.AlignHCenter
                text: screen.narration.elapsedText
                font.family: Theme.monoFontFamily
                font.pixelSize: 40
                font.weight: 700
                Accessible.name: text
            }
            KavendumText {
                Layout.alignment: Qt.AlignHCenter
                text: recordingColumn.recording ? "Recording…" : "Paused"
                color: recordingColumn.recording ? Theme.secondary : Theme.mutedText
                font: Theme.titleMedium
            }
            NarrationLevelMeter {
                Layout.fillWidth: true
                Layout.maximumWidth: 360
                Layout.alignment: Qt.AlignHCenter
                barHeights: screen.narration.barHeights
                live: recordingColumn.recording
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: Theme.spacingMedium
                NarrationButton {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    kind: "outlined"
                    text: recordingColumn.recording ? "Pause" : "Resume"
                    iconName: recordingColumn.recording ? "pause" : "play_arrow"
                    onClicked: recordingColumn.recording ? model.pauseRecording() : model.resumeRecording()
                }
                NarrationButton {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    kind: "filled"
                    text: qsTr("Stop")
                    iconName: "stop"
                    onClicked: model.stopRecording()
                }
            }
            NarrationButton {
                Layout.alignment: Qt.AlignHCenter
                kind: "text"
                text: qsTr("Cancel")
                iconName: "close"
                onClicked: model.cancelRecording()
            }
        }
    }

    Component {
        id: recordedView
        ColumnLayout {
            spacing: Theme.spacingLarge
            KavendumGlassCard {
                Layout.fillWidth: true
                implicitHeight: 96
                RowLayout {
                    width: parent.width
                    height: parent.height
                    spacing: Theme.spacingLarge
                    AbstractButton {
                        id: playButton
                        implicitWidth: 56
                        implicitHeight: 56
                        Accessible.role: Accessible.Button
                        Accessible.name: screen.narration.playing ? "Pause narration" : "Play narration"
                        onClicked: model.togglePlayback()
                        background: Rectangle {
                            radius: width / 2
                            gradient: Theme.actionGradient
                        }
                        contentItem: KavendumIcon {
                            name: screen.narration.playing ? "pause" : "play_arrow"
                            variant: "round"
                            size: 30
                            color: "white"
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spacingXSmall
                        KavendumText { Layout.fillWidth: true; text: qsTr("Your narration"); font: Theme.titleMedium }
                        KavendumText {
                            Layout.fillWidth: true
                            text: screen.narration.durationText
                            color: Theme.mutedText
                            font: Theme.bodyMedium
                        }
                    }
                }
            }
            KavendumPrimaryButton {
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: qsTr("Use This Recording")
                iconName: "check"
                pressAction: function() { model.useRecording() }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingMedium
                NarrationButton {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: qsTr("Re-record")
                    iconName: "refresh"
                    onClicked: model.reRecord()
                }
                NarrationButton {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: qsTr("Remove Audio")
                    iconName: "delete"
                    onClicked: model.removeAudio()
                }
            }
        }
    }
}
