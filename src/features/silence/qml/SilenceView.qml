pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Silence

// The "Remove Silence" tab: pick a video, choose how eagerly quiet passages are cut, the speed,
// the sound and the quality, and export into the library.
Rectangle {
    id: view
    readonly property var toolState: SilenceController.state
    readonly property bool running: viewModel.running

    Accessible.name: "Remove Silence"
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.raisedSurface }
        GradientStop { position: 1; color: Theme.pageBackground }
    }

    SilenceViewModel { id: viewModel }
    ViewShortcuts {
        openAction: () => viewModel.pickVideo()
        runAction: () => { if (viewModel.canRun) viewModel.start() }
    }
    FileDropArea {
        target: videoCard
        enabledForDrop: !view.running
        hint: "Drop a video"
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
                text: "Upload a video, and Kavendum removes the silent gaps where no one is speaking \u2014 then merges the rest and exports it."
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
                            text: view.toolState.hasVideo ? viewModel.sourceLine : "MP4 / MOV with speech"
                            color: Theme.mutedText
                            font.pixelSize: 12
                        }
                    }
                    KavendumIcon { visible: view.toolState.hasVideo; name: "refresh"; size: 22; color: Theme.mutedText }
                }
            }

            KavendumText { text: "Sensitivity"; font.weight: 600; Layout.topMargin: 8 }
            KavendumText { text: viewModel.sensitivityText; color: Theme.mutedText }
            KavendumSlider {
                enabled: !view.running
                Layout.fillWidth: true
                from: 0
                to: 1
                value: view.toolState.sensitivity
                Accessible.name: "Sensitivity"
                onMoved: SilenceController.setSensitivity(value)
            }

            KavendumText { text: "Speed"; font.weight: 600; Layout.topMargin: 8 }
            RenderPillSegmented {
                enabled: !view.running
                Layout.fillWidth: true
                options: ["1x", "2x", "3x", "4x"]
                selectedIndex: view.toolState.speed - 1
                changeAction: index => SilenceController.setSpeed(index + 1)
            }

            KavendumText { text: "Audio"; font.weight: 600; Layout.topMargin: 8 }
            RowLayout {
                enabled: !view.running
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    KavendumText { Layout.fillWidth: true; text: "Remove original audio"; font.weight: 600 }
                    KavendumText { Layout.fillWidth: true; text: viewModel.muteSubtitle; color: Theme.mutedText; font.pixelSize: 12; wrapMode: Text.Wrap }
                }
                Switch {
                    FocusRing {}
                    checked: view.toolState.muteAudio
                    enabled: viewModel.muteSwitchEnabled
                    Accessible.name: "Remove original audio"
                    onToggled: SilenceController.setMuteAudio(checked)
                }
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
                    ToolButton {
                        FocusRing {}
                        visible: view.toolState.hasNewAudio
                        contentItem: KavendumIcon { name: "delete"; size: 20; color: Theme.mutedText }
                        ToolTip.visible: hovered
                        ToolTip.text: "Remove new audio"
                        Accessible.name: "Remove new audio"
                        onClicked: SilenceController.removeNewAudio()
                    }
                }
            }
            KavendumText {
                Layout.fillWidth: true
                visible: view.toolState.hasNewAudio
                text: "New audio plays at normal speed; the video loops to match it."
                color: Theme.mutedText
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }

            KavendumText { text: "Quality"; font.weight: 600; Layout.topMargin: 8 }
            RenderPillSegmented {
                enabled: !view.running
                Layout.fillWidth: true
                options: viewModel.qualityLabels
                selectedIndex: view.toolState.qualityIndex
                changeAction: index => SilenceController.setQualityIndex(index)
            }
            KavendumText {
                Layout.fillWidth: true
                visible: view.toolState.hasVideo
                text: viewModel.estimateLine
                color: Theme.mutedText
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }

            KavendumPrimaryButton {
                Layout.fillWidth: true
                Layout.topMargin: 8
                iconName: "content_cut"
                text: viewModel.runButtonText
                Accessible.name: "Remove silence & export"
                pressAction: viewModel.canRun ? () => viewModel.start() : null
            }
            KavendumRunProgress {
                objectName: "toolRunProgress"
                Layout.fillWidth: true
                visible: view.running
                known: viewModel.progressKnown
                value: viewModel.progressValue
                percentText: viewModel.progressPercent
                timeLeftText: viewModel.progressTimeLeft
                label: "Removing silence"
                onCancelRequested: viewModel.cancel()
            }

            Loader {
                Layout.fillWidth: true
                Layout.topMargin: 12
                source: "qrc:/qt-project.org/imports/Kavendum/Promotions/qml/AdSlotWidget.qml"
                onLoaded: item.placement = "USER_DASHBOARD_LEFT"
            }
        }
    }

    // Outcomes queue in the view model; each shows in turn for a few seconds.
    Rectangle {
        id: snack
        objectName: "toolSnackBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacingLarge
        visible: viewModel.message.length > 0
        radius: Theme.radiusMedium
        color: Theme.bodyText
        implicitHeight: snackLabel.implicitHeight + 28
        height: implicitHeight
        Accessible.role: Accessible.AlertMessage
        Accessible.name: viewModel.message
        KavendumText {
            id: snackLabel
            anchors.fill: parent
            anchors.margins: 14
            text: viewModel.message
            color: Theme.cardSurface
            wrapMode: Text.Wrap
        }
        Connections {
            target: viewModel
            function onMessageChanged() { snackTimer.restart() }
        }
        Timer {
            id: snackTimer
            interval: 4000
            running: snack.visible
            onTriggered: viewModel.messageShown()
        }
    }
}
