import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Qt5Compat.GraphicalEffects
import Kavendum.Design
import Kavendum.Editor
import Kavendum.Navigation
import Kavendum.Widgets

// Choosing the photos and clips: the first pick replaces, later picks append.
SidebarScaffold {
    id: screen
    objectName: "uploadMediaScreen"
    title: qsTr("Upload Media")
    appBar: PageHeaderBar { brandTitle: true }

    readonly property var project: EditorProject.state

    ViewShortcuts {
        openAction: () => EditorProject.hasMedia ? EditorProject.addMedia() : EditorProject.pickMedia()
        deleteAction: () => {
            if (EditorProject.hasMedia)
                EditorProject.removeMediaAt(EditorProject.state.selectedIndex)
        }
        undoAction: () => EditorProject.undo()
        redoAction: () => EditorProject.redo()
    }

    FileDropArea {
        target: uploadTile
        radius: Theme.radiusXLarge
        hint: qsTr("Drop photos or videos")
        dropAction: () => EditorProject.hasMedia ? EditorProject.addMedia() : EditorProject.pickMedia()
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
            width: Math.min(scroller.width - 40, 640)
            x: (scroller.width - width) / 2
            y: 24
            spacing: 18

            ColumnLayout {
                spacing: Theme.spacingXSmall
                KavendumText { text: qsTr("Upload Media"); font: Theme.headlineSmall }
                KavendumText {
                    Layout.fillWidth: true
                    text: qsTr("Add photos, images, or a short clip to get started.")
                    color: Theme.mutedText
                    wrapMode: Text.Wrap
                }
            }

            T.AbstractButton {
                FocusRing {}
                id: uploadTile
                objectName: "uploadTile"
                Layout.fillWidth: true
                Layout.preferredHeight: 200
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Tap to upload")
                onClicked: EditorProject.hasMedia ? EditorProject.addMedia() : EditorProject.pickMedia()
                background: Rectangle {
                    radius: Theme.radiusXLarge
                    color: Theme.deepFill
                    border.width: 2
                    border.color: Theme.accentViolet
                }
                contentItem: ColumnLayout {
                    spacing: 6
                    Item { Layout.fillHeight: true }
                    KavendumIcon { Layout.alignment: Qt.AlignHCenter; name: "add_photo_alternate"; variant: "round"; size: 44; color: Theme.primary }
                    KavendumText {
                        Layout.alignment: Qt.AlignHCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Tap to upload\nor drag and drop")
                        font.pixelSize: 16
                        font.weight: 700
                    }
                    KavendumText { Layout.alignment: Qt.AlignHCenter; text: qsTr("Photos, images, or short clips"); color: Theme.mutedText }
                    KavendumText { Layout.alignment: Qt.AlignHCenter; text: qsTr("JPG, PNG, HEIC, MOV, MP4"); color: Theme.mutedText; font.pixelSize: 12 }
                    Item { Layout.fillHeight: true }
                }
            }

            RowLayout {
                objectName: "selectedMediaRow"
                Layout.fillWidth: true
                visible: EditorProject.hasMedia
                KavendumText {
                    Layout.fillWidth: true
                    text: qsTr("Selected Media (%1)").arg(screen.project.mediaCount)
                    font.weight: 700
                }
                Button {
                    FocusRing {}
                    font.capitalization: Font.MixedCase
                    flat: true
                    text: qsTr("Edit")
                    Accessible.name: qsTr("Edit")
                    onClicked: EditorProject.pickMedia()
                }
            }
            ListView {
                objectName: "thumbnailRow"
                Layout.fillWidth: true
                Layout.preferredHeight: 90
                visible: EditorProject.hasMedia
                orientation: ListView.Horizontal
                spacing: Theme.spacingSmall
                clip: true
                model: screen.project.media
                delegate: Item {
                    required property int index
                    required property var modelData
                    width: 90
                    height: 90
                    Rectangle {
                        id: tileFrame
                        anchors.fill: parent
                        radius: Theme.radiusLarge
                        color: "#0E0C18"
                        // Plain clipping is square; the mask rounds the picture's corners too.
                        layer.enabled: true
                        layer.effect: OpacityMask {
                            maskSource: Rectangle { width: tileFrame.width; height: tileFrame.height; radius: 16 }
                        }
                        Image {
                            anchors.fill: parent
                            visible: !modelData.isVideo
                            source: visible ? LocalFileUrl.of(modelData.path) : ""
                            fillMode: Image.PreserveAspectCrop
                            autoTransform: true
                            sourceSize.width: 180
                            sourceSize.height: 180
                            asynchronous: true
                        }
                        Loader {
                            anchors.fill: parent
                            active: modelData.isVideo
                            sourceComponent: VideoThumbnail { path: modelData.path; radius: 16 }
                        }
                        Rectangle {
                            visible: modelData.isVideo
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            anchors.margins: 6
                            width: timeText.implicitWidth + 10
                            height: timeText.implicitHeight + 4
                            radius: 6
                            color: "#CC000000"
                            KavendumText {
                                id: timeText
                                anchors.centerIn: parent
                                text: EditorProject.uploadTileTime(modelData.durationSeconds)
                                color: "white"
                                font.pixelSize: 11
                                font.weight: 700
                            }
                        }
                    }
                    T.AbstractButton {
                        FocusRing {}
                        x: parent.width - width - 4
                        y: 4
                        width: 22
                        height: 22
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTr("Remove item %1").arg((index + 1))
                        onClicked: EditorProject.removeMediaAt(index)
                        background: Rectangle { radius: 11; color: "#E6000000" }
                        contentItem: KavendumIcon { name: "close"; variant: "round"; size: 14; color: "white" }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                KavendumIcon { name: "shield"; variant: "round"; size: 18; color: Theme.secondary }
                KavendumText {
                    Layout.fillWidth: true
                    text: qsTr("Your media stays on your device and is only used to create your video.")
                    color: Theme.mutedText
                    wrapMode: Text.Wrap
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
            width: Math.min(parent.width - 40, 640)
            text: qsTr("Continue")
            iconName: "arrow_forward"
            pressAction: EditorProject.hasMedia ? () => Router.pop() : null
        }
    }
}
