import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Editor
import Kavendum.Navigation
import Kavendum.Widgets

// A still preview of what will be exported and its summary; "Export MP4" starts the export.
SidebarScaffold {
    id: screen

    ViewShortcuts {
        runAction: () => Router.push("/export")
        undoAction: () => EditorProject.undo()
        redoAction: () => EditorProject.redo()
    }
    objectName: "preExportPreviewScreen"
    title: qsTr("Preview")
    appBar: PageHeaderBar {
        title: qsTr("Preview")
        ToolButton {
            FocusRing {}
            text: "ios_share"
            font.family: "Material Icons Round"
            font.capitalization: Font.MixedCase
            font.pixelSize: 22
            // Nothing to share before the export exists.
            enabled: false
            Accessible.name: qsTr("Share")
            ToolTip.visible: hovered
            ToolTip.text: qsTr("Export first to share")
        }
    }

    readonly property var project: EditorProject.state

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#120E24" }
            GradientStop { position: 1.0; color: "#05040B" }
        }
    }

    Flickable {
        id: scroller
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(scroller.width - 40, 560)
            x: (scroller.width - width) / 2
            y: 24
            spacing: 20

            // The frame in the output's aspect ratio, at most 240 wide and 360 tall.
            Rectangle {
                id: frame
                objectName: "previewFrame"
                readonly property real ratio: EditorProject.previewAspectRatio
                readonly property real frameWidth: Math.min(240, 360 * ratio)
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: frameWidth
                Layout.preferredHeight: frameWidth / ratio
                radius: Theme.radiusLarge
                color: "#0B0A14"
                border.width: 1
                border.color: "#2EFFFFFF"
                clip: true
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("Preview frame")

                KavendumIcon {
                    objectName: "emptyIcon"
                    anchors.centerIn: parent
                    visible: !screen.project.hasSelectedMedia
                    name: "auto_awesome"
                    variant: "round"
                    size: 40
                    color: Theme.primary
                }
                // The clip plays at its volume; leaving the screen lets the player go.
                Loader {
                    id: clipLoader
                    objectName: "clipPlayback"
                    anchors.fill: parent
                    anchors.margins: 1
                    active: screen.project.hasSelectedMedia && screen.project.selectedMedia.isVideo && frame.visible
                    sourceComponent: PreviewClip {
                        path: screen.project.selectedMedia.path
                        volume: screen.project.selectedMedia.volume
                        fill: screen.project.fillFrame
                    }
                }
                KavendumIcon {
                    objectName: "clipIcon"
                    anchors.centerIn: parent
                    visible: screen.project.hasSelectedMedia && screen.project.selectedMedia.isVideo
                             && !(clipLoader.item && clipLoader.item.started)
                    name: "play_circle_filled"
                    variant: "round"
                    size: 64
                    color: "white"
                }
                Image {
                    objectName: "photo"
                    anchors.fill: parent
                    anchors.margins: 1
                    visible: screen.project.hasSelectedMedia && !screen.project.selectedMedia.isVideo
                    source: visible ? LocalFileUrl.of(screen.project.selectedMedia.path) : ""
                    fillMode: screen.project.fillFrame ? Image.PreserveAspectCrop : Image.PreserveAspectFit
                    autoTransform: true
                    asynchronous: true
                    sourceSize.width: 480
                    sourceSize.height: 480
                }
            }

            // Playback bar; not interactive.
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                KavendumIcon { name: "play_arrow"; variant: "round"; size: 22 }
                KavendumText { text: qsTr("0:00"); font.family: Theme.monoFontFamily; font.pixelSize: 12 }
                Rectangle {
                    Layout.fillWidth: true
                    height: 4
                    radius: 2
                    color: Theme.hairline
                }
                KavendumText {
                    objectName: "playbackLength"
                    text: EditorProject.playbackLength
                    font.family: Theme.monoFontFamily
                    font.pixelSize: 12
                }
                KavendumIcon { name: "fullscreen"; variant: "round"; size: 22 }
            }

            KavendumGlassCard {
                Layout.fillWidth: true
                implicitHeight: summary.implicitHeight + 2 * padding
                ColumnLayout {
                    id: summary
                    width: parent.width
                    spacing: 10
                    KavendumText { text: qsTr("Project Summary"); font.pixelSize: 17; font.weight: 700 }
                    Repeater {
                        model: EditorProject.preExportRows
                        delegate: ColumnLayout {
                            required property int index
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: 10
                            InfoRow {
                                Layout.fillWidth: true
                                icon: modelData.icon
                                name: modelData.name
                                value: modelData.value
                            }
                            Rectangle {
                                Layout.fillWidth: true
                                height: 1
                                color: Theme.hairlineFaint
                                visible: index < EditorProject.preExportRows.length - 1
                            }
                        }
                    }
                }
            }
        }
    }

    Item {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 84
        KavendumPrimaryButton {
            anchors.centerIn: parent
            width: Math.min(parent.width - 40, 560)
            text: qsTr("Export MP4")
            iconName: "ios_share"
            pressAction: () => Router.push("/export")
        }
    }
}
