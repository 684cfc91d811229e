pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design

// The page of a video tool that picks one video, sets its speed, sound and quality and exports
// it into the library (Remove Silence, Speed). The tool gives its controller, its view model and
// its texts; `toolControls` holds its own settings below the video (Silence's sensitivity), and
// `speedNote` is a line under the speed while `showsSpeedNote`.
Rectangle {
    id: page
    required property QtObject controller
    required property QtObject viewModel
    property string title
    property string intro
    property string sourceHint
    property string muteLabel
    property string newAudioNote
    property string runIcon
    property string runLabel
    property string progressLabel
    default property alias toolControls: toolControlsColumn.data
    property string speedNote
    property bool showsSpeedNote: false

    readonly property var toolState: controller.state
    readonly property bool running: viewModel.running

    Accessible.name: title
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
                text: page.intro
                color: Theme.mutedText
                wrapMode: Text.Wrap
            }

            KavendumGlassCard {
                id: videoCard
                enabled: !page.running
                Layout.fillWidth: true
                Layout.preferredHeight: 76
                accessibleName: page.toolState.hasVideo ? page.toolState.videoName : qsTr("Upload video")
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
                            text: page.toolState.hasVideo ? page.toolState.videoName : qsTr("Upload video")
                            font.pixelSize: 16
                            font.weight: 600
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        KavendumText {
                            Layout.fillWidth: true
                            text: page.toolState.hasVideo ? page.viewModel.sourceLine : page.sourceHint
                            color: Theme.mutedText
                            font.pixelSize: 12
                        }
                    }
                    KavendumIcon { visible: page.toolState.hasVideo; name: "refresh"; size: 22; color: Theme.mutedText }
                }
            }

            // Hidden while empty, so a tool without settings of its own gets no extra gap.
            ColumnLayout {
                id: toolControlsColumn
                visible: children.length > 0
                Layout.fillWidth: true
                spacing: Theme.spacingMedium
            }

            KavendumText { text: qsTr("Speed"); font.weight: 600; Layout.topMargin: 8 }
            RenderPillSegmented {
                enabled: !page.running
                Layout.fillWidth: true
                options: ["1x", "2x", "3x", "4x"]
                selectedIndex: page.toolState.speed - 1
                changeAction: index => page.controller.setSpeed(index + 1)
            }
            KavendumText {
                visible: page.showsSpeedNote
                text: page.speedNote
                color: Theme.secondary
            }

            KavendumText { text: qsTr("Audio"); font.weight: 600; Layout.topMargin: 8 }
            // Anchored rather than laid out in a row: the switch settles its height after the
            // first layout pass, and a row placed it once by a stale height, over the card below.
            Item {
                objectName: "muteRow"
                enabled: !page.running
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(muteTexts.implicitHeight, muteSwitch.implicitHeight)
                Layout.bottomMargin: 4
                ColumnLayout {
                    id: muteTexts
                    anchors.left: parent.left
                    anchors.right: muteSwitch.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    KavendumText { Layout.fillWidth: true; text: page.muteLabel; font.weight: 600 }
                    KavendumText { Layout.fillWidth: true; text: page.viewModel.muteSubtitle; color: Theme.mutedText; font.pixelSize: 12; wrapMode: Text.Wrap }
                }
                Switch {
                    id: muteSwitch
                    objectName: "muteSwitch"
                    FocusRing {}
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    checked: page.toolState.muteAudio
                    enabled: page.viewModel.muteSwitchEnabled
                    Accessible.name: page.muteLabel
                    onToggled: page.controller.setMuteAudio(checked)
                }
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

            KavendumPrimaryButton {
                Layout.fillWidth: true
                Layout.topMargin: 8
                iconName: page.runIcon
                text: page.viewModel.runButtonText
                Accessible.name: page.runLabel
                pressAction: page.viewModel.canRun ? () => page.viewModel.start() : null
            }
            KavendumRunProgress {
                objectName: "toolRunProgress"
                Layout.fillWidth: true
                visible: page.running
                known: page.viewModel.progressKnown
                value: page.viewModel.progressValue
                percentText: page.viewModel.progressPercent
                timeLeftText: page.viewModel.progressTimeLeft
                label: page.progressLabel
                onCancelRequested: page.viewModel.cancel()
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
