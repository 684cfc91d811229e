pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Speed
import Kavendum.VideoTools

// The "Speed" tab: pick a video, speed it up 1x to 4x with its sound kept, muted or replaced,
// and export into the library.
Rectangle {
    id: view
    readonly property var toolState: SpeedController.state
    readonly property bool running: viewModel.running

    Accessible.name: qsTr("Speed")
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.raisedSurface }
        GradientStop { position: 1; color: Theme.pageBackground }
    }

    SpeedViewModel { id: viewModel }
    ViewShortcuts {
        openAction: () => viewModel.pickVideo()
        runAction: () => { if (viewModel.canRun) viewModel.start() }
    }
    FileDropArea {
        target: videoCard
        enabledForDrop: !view.running
        hint: qsTr("Drop a video")
        dropAction: () => viewModel.pickVideo()
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * column.y
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: scroller.width - 40
            spacing: Theme.spacingMedium
            // The settings rest while a run goes on; its Cancel below stays live.

            KavendumText {
                Layout.fillWidth: true
                text: qsTr("Upload a video and speed it up. Add a soundtrack and the sped video loops to match the audio length.")
                color: Theme.mutedText
                wrapMode: Text.Wrap
            }

            KavendumGlassCard {
                id: videoCard
                enabled: !view.running
                Layout.fillWidth: true
                Layout.preferredHeight: 76
                accessibleName: view.toolState.hasVideo ? view.toolState.videoName : "Upload video"
                tapAction: () => viewModel.pickVideo()
                RowLayout {
                    anchors.fill: parent
                    spacing: 14
                    KavendumIcon { name: view.toolState.hasVideo ? "movie" : "upload"; size: 26; color: Theme.primary }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        KavendumText {
                            Layout.fillWidth: true
                            text: view.toolState.hasVideo ? view.toolState.videoName : "Upload video"
                            font.pixelSize: 16
                            font.weight: 600
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        KavendumText {
                            Layout.fillWidth: true
                            text: view.toolState.hasVideo ? viewModel.sourceLine : "MP4 / MOV"
                            color: Theme.mutedText
                            font.pixelSize: 12
                        }
                    }
                    KavendumIcon { visible: view.toolState.hasVideo; name: "refresh"; size: 22; color: Theme.mutedText }
                }
            }

            ToolSpeedPicker {
                enabled: !view.running
                Layout.fillWidth: true
                Layout.topMargin: 8
                speed: view.toolState.speed
                speedText: view.toolState.speedText
                changeAction: value => SpeedController.setSpeed(value)
            }
            KavendumText {
                visible: viewModel.showsOutputLine
                text: viewModel.outputLine
                color: Theme.secondary
            }

            KavendumText { text: qsTr("Audio"); font.weight: 600; Layout.topMargin: 8 }
            ToolMuteRow {
                enabled: !view.running
                Layout.fillWidth: true
                Layout.bottomMargin: 4
                title: qsTr("Mute (remove original audio)")
                subtitle: viewModel.muteSubtitle
                checked: view.toolState.muteAudio
                switchEnabled: viewModel.muteSwitchEnabled
                toggleAction: checked => SpeedController.setMuteAudio(checked)
            }

            KavendumGlassCard {
                enabled: !view.running
                Layout.fillWidth: true
                Layout.preferredHeight: 64
                accessibleName: viewModel.newAudioTitle
                tapAction: view.toolState.hasNewAudio ? null : () => viewModel.pickNewAudio()
                RowLayout {
                    anchors.fill: parent
                    spacing: 14
                    KavendumIcon { name: "music_note"; size: 24; color: Theme.primary }
                    KavendumText {
                        Layout.fillWidth: true
                        text: viewModel.newAudioTitle
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    KavendumIcon { visible: !view.toolState.hasNewAudio; name: "chevron_right"; size: 22; color: Theme.mutedText }
                    IconButton {
                        visible: view.toolState.hasNewAudio
                        iconName: "delete"
                        iconSize: 20
                        iconColor: Theme.mutedText
                        toolTip: qsTr("Remove new audio")
                        Accessible.name: qsTr("Remove new audio")
                        onClicked: SpeedController.removeNewAudio()
                    }
                }
            }
            KavendumText {
                Layout.fillWidth: true
                visible: view.toolState.hasNewAudio
                text: qsTr("New audio plays at normal speed; the sped video loops to match it.")
                color: Theme.mutedText
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }

            KavendumText { text: qsTr("Quality"); font.weight: 600; Layout.topMargin: 8 }
            RenderPillSegmented {
                enabled: !view.running
                Layout.fillWidth: true
                options: viewModel.qualityLabels
                selectedIndex: view.toolState.qualityIndex
                changeAction: index => SpeedController.setQualityIndex(index)
            }
            KavendumText {
                Layout.fillWidth: true
                visible: view.toolState.hasVideo
                text: viewModel.estimateLine
                color: Theme.mutedText
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }

            ToolRunArea {
                Layout.fillWidth: true
                Layout.topMargin: 8
                scroller: scroller
                running: view.running
                canRun: viewModel.canRun
                buttonIcon: "fast_forward"
                buttonText: viewModel.runButtonText
                buttonAccessibleName: "Speed up & export"
                progressLabel: "Exporting"
                progressKnown: viewModel.progressKnown
                progressValue: viewModel.progressValue
                progressPercent: viewModel.progressPercent
                progressTimeLeft: viewModel.progressTimeLeft
                runAction: () => viewModel.start()
                cancelAction: () => viewModel.cancel()
            }

            Loader {
                Layout.fillWidth: true
                Layout.topMargin: 12
                source: "qrc:/qt-project.org/imports/Kavendum/Promotions/qml/AdSlotWidget.qml"
                onLoaded: item.placement = "USER_DASHBOARD_LEFT"
            }
        }
    }

    // Outcomes queue in the view model; each shows in turn for the standard time.
    PageSnackBar {
        id: snack
        objectName: "toolSnackBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacingLarge
        function showQueued() { if (viewModel.message.length > 0) show(viewModel.message, false) }
        Component.onCompleted: showQueued()
        onHidden: viewModel.messageShown()
        Connections {
            target: viewModel
            function onMessageChanged() { snack.showQueued() }
        }
    }
}
