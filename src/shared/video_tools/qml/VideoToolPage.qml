pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets

// The page both video tools stand on: intro, video card, the tool's own controls, speed, sound,
// quality, run area and the snack bar. A tool fills `toolControls` (below the video card) and
// `runExtras` (below the run button).
Rectangle {
    id: page
    // The tool's controller (a VideoToolController) and its view model.
    required property QtObject controller
    required property QtObject viewModel
    readonly property var toolState: controller.state
    readonly property bool running: viewModel.running

    property string introText: ""
    property string videoHint: "MP4 / MOV"
    property string speedNote: ""
    property string muteTitle: ""
    property string newAudioNote: ""
    property string runIcon: ""
    property string runAccessibleName: ""
    property string progressLabel: "Exporting"

    default property alias toolControls: toolColumn.data
    property alias runExtras: extrasColumn.data

    gradient: Gradient {
        GradientStop { position: 0; color: Theme.raisedSurface }
        GradientStop { position: 1; color: Theme.pageBackground }
    }

    ViewShortcuts {
        openAction: () => page.viewModel.pickVideo()
        runAction: () => { if (page.viewModel.canRun) page.viewModel.start() }
    }
    FileDropArea {
        target: videoCard
        enabledForDrop: !page.running
        hint: qsTr("Drop a video")
        dropAction: () => page.viewModel.pickVideo()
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
                text: page.introText
                color: Theme.mutedText
                wrapMode: Text.Wrap
            }

            KavendumGlassCard {
                id: videoCard
                enabled: !page.running
                Layout.fillWidth: true
                Layout.preferredHeight: 76
                accessibleName: page.toolState.hasVideo ? page.toolState.videoName : "Upload video"
                tapAction: () => page.viewModel.pickVideo()
                RowLayout {
                    anchors.fill: parent
                    spacing: 14
                    KavendumIcon { name: page.toolState.hasVideo ? "movie" : "upload"; size: 26; color: Theme.primary }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        KavendumText {
                            Layout.fillWidth: true
                            text: page.toolState.hasVideo ? page.toolState.videoName : "Upload video"
                            font.pixelSize: 16
                            font.weight: 600
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        KavendumText {
                            Layout.fillWidth: true
                            text: page.toolState.hasVideo ? page.viewModel.sourceLine : page.videoHint
                            color: Theme.mutedText
                            font.pixelSize: 12
                        }
                    }
                    KavendumIcon { visible: page.toolState.hasVideo; name: "refresh"; size: 22; color: Theme.mutedText }
                }
            }

            // Hidden when empty so a tool without controls of its own keeps the usual gaps.
            ColumnLayout {
                id: toolColumn
                visible: visibleChildren.length > 0
                Layout.fillWidth: true
                spacing: Theme.spacingMedium
            }

            ToolSpeedPicker {
                enabled: !page.running
                Layout.fillWidth: true
                Layout.topMargin: 8
                speed: page.toolState.speed
                speedText: page.toolState.speedText
                changeAction: value => page.controller.setSpeed(value)
            }
            KavendumText {
                visible: page.speedNote.length > 0
                text: page.speedNote
                color: Theme.secondary
            }

            KavendumText { text: qsTr("Audio"); font.weight: 600; Layout.topMargin: 8 }
            ToolMuteRow {
                enabled: !page.running
                Layout.fillWidth: true
                Layout.bottomMargin: 4
                title: page.muteTitle
                subtitle: page.viewModel.muteSubtitle
                checked: page.toolState.muteAudio
                switchEnabled: page.viewModel.muteSwitchEnabled
                toggleAction: checked => page.controller.setMuteAudio(checked)
            }

            KavendumGlassCard {
                enabled: !page.running
                Layout.fillWidth: true
                Layout.preferredHeight: 64
                accessibleName: page.viewModel.newAudioTitle
                tapAction: page.toolState.hasNewAudio ? null : () => page.viewModel.pickNewAudio()
                RowLayout {
                    anchors.fill: parent
                    spacing: 14
                    KavendumIcon { name: "music_note"; size: 24; color: Theme.primary }
                    KavendumText {
                        Layout.fillWidth: true
                        text: page.viewModel.newAudioTitle
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    KavendumIcon { visible: !page.toolState.hasNewAudio; name: "chevron_right"; size: 22; color: Theme.mutedText }
                    IconButton {
                        visible: page.toolState.hasNewAudio
                        iconName: "delete"
                        iconSize: 20
                        iconColor: Theme.mutedText
                        toolTip: qsTr("Remove new audio")
                        Accessible.name: qsTr("Remove new audio")
                        onClicked: page.controller.removeNewAudio()
                    }
                }
            }
            KavendumText {
                Layout.fillWidth: true
                visible: page.toolState.hasNewAudio
                text: page.newAudioNote
                color: Theme.mutedText
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }

            KavendumText { text: qsTr("Quality"); font.weight: 600; Layout.topMargin: 8 }
            RenderPillSegmented {
                enabled: !page.running
                Layout.fillWidth: true
                options: page.viewModel.qualityLabels
                selectedIndex: page.toolState.qualityIndex
                changeAction: index => page.controller.setQualityIndex(index)
            }
            KavendumText {
                Layout.fillWidth: true
                visible: page.toolState.hasVideo
                text: page.viewModel.estimateLine
                color: Theme.mutedText
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }

            ToolRunArea {
                Layout.fillWidth: true
                Layout.topMargin: 8
                scroller: scroller
                running: page.running
                canRun: page.viewModel.canRun
                buttonIcon: page.runIcon
                buttonText: page.viewModel.runButtonText
                buttonAccessibleName: page.runAccessibleName
                progressLabel: page.progressLabel
                progressKnown: page.viewModel.progressKnown
                progressValue: page.viewModel.progressValue
                progressPercent: page.viewModel.progressPercent
                progressTimeLeft: page.viewModel.progressTimeLeft
                runAction: () => page.viewModel.start()
                cancelAction: () => page.viewModel.cancel()
            }
            ColumnLayout {
                id: extrasColumn
                visible: visibleChildren.length > 0
                Layout.fillWidth: true
                spacing: Theme.spacingMedium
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
        function showQueued() { if (page.viewModel.message.length > 0) show(page.viewModel.message, false) }
        Component.onCompleted: showQueued()
        onHidden: page.viewModel.messageShown()
        Connections {
            target: page.viewModel
            function onMessageChanged() { snack.showQueued() }
        }
    }
}
