pragma ComponentBehavior: Bound
import QtQuick
import QtMultimedia
import Kavendum.Design
import Kavendum.Watermark

// The live preview: the base video looping silently, each overlay drawn where it will be
// burned in, brighter while its time window covers the current base time.
Rectangle {
    id: preview
    required property var toolState
    readonly property real baseTime: player.position / 1000

    color: "#000000"
    radius: 12
    clip: true
    border.width: 1
    border.color: Qt.rgba(0.92, 0.87, 1.0, 0.5)

    MediaPlayer {
        id: player
        source: preview.toolState.hasBase ? "file://" + preview.toolState.basePath : ""
        loops: MediaPlayer.Infinite
        videoOutput: output
        onSourceChanged: if (player.source != "") player.play()
    }
    VideoOutput {
        id: output
        anchors.fill: parent
    }

    Repeater {
        model: preview.toolState.overlays
        delegate: Item {
            id: box
            required property int index
            required property var modelData
            readonly property bool selected: index === preview.toolState.selectedOverlay
            readonly property bool active: modelData.start <= preview.baseTime && preview.baseTime < modelData.end
            x: modelData.x * preview.width
            y: modelData.y * preview.height
            width: modelData.scale * preview.width
            height: modelData.isVideo ? width : Math.max(picture.paintedHeight, 8)
            opacity: active ? 1.0 : (selected ? 0.45 : 0.18)
            Accessible.name: "Overlay box " + modelData.name

            Image {
                id: picture
                visible: !box.modelData.isVideo
                anchors.left: parent.left
                anchors.right: parent.right
                fillMode: Image.PreserveAspectFit
                source: box.modelData.isVideo ? "" : "file://" + box.modelData.path
                asynchronous: true
            }
            Rectangle {
                visible: box.modelData.isVideo
                anchors.fill: parent
                color: Qt.rgba(0, 0, 0, 0.26)
            }
            Rectangle {
                anchors.fill: parent
                color: "transparent"
                border.width: box.selected ? 2.5 : 1.5
                border.color: box.selected ? Theme.primary : "#FFFFFF"
            }
            TapHandler { onTapped: WatermarkController.selectOverlay(box.index) }
            DragHandler {
                target: null
                property real startX
                property real startY
                onActiveChanged: {
                    if (active) {
                        WatermarkController.selectOverlay(box.index)
                        startX = box.modelData.x
                        startY = box.modelData.y
                    }
                }
                onTranslationChanged: if (active) WatermarkController.setOverlayTransform(box.index,
                    startX + translation.x / preview.width, startY + translation.y / preview.height, box.modelData.scale)
            }
            Rectangle {
                width: 22
                height: 22
                radius: 11
                color: Theme.primary
                x: parent.width - width / 2
                y: parent.height - height / 2
                KavendumIcon { anchors.centerIn: parent; name: "open_in_full"; size: 14; color: Theme.pageBackground }
                DragHandler {
                    target: null
                    property real startScale
                    onActiveChanged: if (active) startScale = box.modelData.scale
                    onTranslationChanged: if (active) WatermarkController.setOverlayTransform(box.index, box.modelData.x,
                        box.modelData.y, startScale + translation.x / preview.width)
                }
            }
        }
    }
}
