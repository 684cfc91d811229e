import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Editor

// One timeline entry: the tile (photo, or a dark clip tile) with its overlays above a time chip.
Item {
    id: thumb
    // Zero-based place on the timeline (not `index`: the list's delegate has its own).
    property int position: 0
    property var item
    property bool selected: false
    property string durationText
    property var selectAction: null
    property var removeAction: null
    property var editAction: null
    // Reordering, driven by the drag handle.
    property real dragOffset: 0
    property bool dragging: false
    // While another entry is dragged: how far this one steps aside to open the gap.
    property real gapShift: 0
    // While this one is dragged: how far the strip has scrolled under it.
    property real scrollShift: 0
    property real dragProgress: dragging ? 1 : 0
    signal dragMoved(real offset)
    signal dragReleased(real offset)
    // The drag ended without a drop (the window lost the pointer, focus moved away).
    signal dragCanceled()

    readonly property int number: position + 1
    readonly property real chipHeight: 26

    z: dragging ? 10 : 0
    scale: 1 + 0.04 * dragProgress
    transform: Translate { x: thumb.dragging ? thumb.dragOffset + thumb.scrollShift : thumb.gapShift }
    Behavior on dragProgress { NumberAnimation { duration: 150 } }
    Behavior on gapShift { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }

    T.AbstractButton {
        FocusRing {}
        id: tile
        objectName: "thumbTile"
        width: parent.width
        height: parent.height - thumb.chipHeight - 6
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Item %1").arg(thumb.number)
        Accessible.description: fileName
        onClicked: thumb.selectAction()
        hoverEnabled: true
        readonly property string fileName: thumb.item ? EditorProject.displayName(thumb.item.path) : ""
        ToolTip.visible: hovered && !thumb.dragging && fileName.length > 0
        ToolTip.text: fileName
        ToolTip.delay: 500

        background: Rectangle {
            radius: Theme.radiusMedium
            color: "#0E0C18"
            clip: true
            Image {
                anchors.fill: parent
                anchors.margins: 1
                visible: !thumb.item.isVideo
                source: visible ? LocalFileUrl.of(thumb.item.path) : ""
                fillMode: Image.PreserveAspectCrop
                // Upright as the export renders it, whatever the camera stored.
                autoTransform: true
                sourceSize.width: 192
                sourceSize.height: 192
                asynchronous: true
            }
            Loader {
                objectName: "clipFirstFrame"
                anchors.fill: parent
                anchors.margins: 1
                active: thumb.item.isVideo
                sourceComponent: VideoThumbnail {
                    path: thumb.item.path
                    radius: 11
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: Theme.radiusMedium
                color: "transparent"
                border.width: thumb.selected ? 2 : 1
                border.color: thumb.selected ? Theme.primary : "#2A2540"
            }
        }
    }

    // Overlays on the tile.
    KavendumIcon {
        visible: thumb.item.isVideo
        x: tile.width - width - 6
        y: tile.height - height - 6
        name: "videocam"
        variant: "round"
        size: 14
        color: "white"
    }
    KavendumIcon {
        objectName: "mutedIcon"
        visible: thumb.item.isVideo && thumb.item.volume <= 0
        x: tile.width - width - 30
        y: 6
        name: "volume_off"
        variant: "round"
        size: 16
        color: "white"
    }
    TimelineBadge {
        number: thumb.number
        x: 6
        y: tile.height - height - 6
    }
    KavendumIcon {
        objectName: "selectedCheck"
        visible: thumb.selected
        x: 6
        y: 6
        name: "check_circle"
        variant: "round"
        size: 18
        color: Theme.primary
    }
    Rectangle {
        objectName: "dragHandle"
        x: tile.width - width - 4
        y: 30
        width: 24
        height: 24
        radius: Theme.radiusMedium
        color: "#B3000000"
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Reorder item %1").arg(thumb.number)
        KavendumIcon { anchors.centerIn: parent; name: "drag_indicator"; variant: "round"; size: 16; color: "white" }
        MouseArea {
            id: handleArea
            anchors.fill: parent
            anchors.margins: -4
            preventStealing: true
            cursorShape: Qt.SizeHorCursor
            property real startX: 0
            onPressed: mouse => {
                startX = mapToItem(null, mouse.x, 0).x
                thumb.dragging = true
            }
            onPositionChanged: mouse => {
                thumb.dragOffset = mapToItem(null, mouse.x, 0).x - startX
                thumb.dragMoved(thumb.dragOffset)
            }
            onReleased: {
                const offset = thumb.dragOffset
                thumb.dragging = false
                thumb.dragOffset = 0
                thumb.dragReleased(offset)
            }
            onCanceled: {
                thumb.dragging = false
                thumb.dragOffset = 0
                thumb.dragCanceled()
            }
        }
    }
    T.AbstractButton {
        FocusRing {}
        objectName: "removeButton"
        x: tile.width - width + 4
        y: -4
        width: 22
        height: 22
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Remove item %1").arg(thumb.number)
        onClicked: thumb.removeAction()
        background: Rectangle { radius: 11; color: "#E6000000"; border.width: 1; border.color: "#33FFFFFF" }
        contentItem: KavendumIcon { name: "close"; variant: "round"; size: 14; color: "white" }
    }

    // The time chip: opens the clip duration sheet.
    T.AbstractButton {
        FocusRing {}
        id: chip
        objectName: "timeChip"
        anchors.bottom: parent.bottom
        width: parent.width
        height: thumb.chipHeight
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Duration of item %1").arg(thumb.number)
        onClicked: thumb.editAction()
        background: Item {
            Rectangle {
                anchors.fill: parent
                radius: 13
                visible: thumb.selected
                gradient: Theme.actionGradient
            }
            Rectangle {
                anchors.fill: parent
                radius: 13
                visible: !thumb.selected
                color: Theme.raisedSurface
                border.width: 1
                border.color: Theme.hairline
            }
        }
        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: 3
                KavendumIcon { anchors.verticalCenter: parent.verticalCenter; name: "timer"; variant: "round"; size: 12; color: "white" }
                KavendumText {
                    objectName: "durationText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: thumb.durationText
                    color: "white"
                    font.pixelSize: 11
                    font.weight: 700
                }
                KavendumIcon { anchors.verticalCenter: parent.verticalCenter; name: "edit"; variant: "round"; size: 10; color: "white" }
            }
        }
    }
}
