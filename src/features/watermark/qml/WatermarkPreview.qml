pragma ComponentBehavior: Bound
import QtQuick
import QtMultimedia
import Qt5Compat.GraphicalEffects
import Kavendum.Design
import Kavendum.Watermark

// The live preview: the base video looping silently, each overlay drawn where it will be
// burned in (clips playing in their boxes), brighter while its time window covers the
// current base time. Overlays are moved by dragging, sized by the corner handle, a pinch or
// a Ctrl + wheel turn.
Rectangle {
    id: preview
    required property var toolState

    color: "#000000"
    radius: Theme.radiusMedium
    clip: true
    border.width: 1
    border.color: Qt.rgba(0.92, 0.87, 1.0, 0.5)
    Accessible.name: qsTr("Watermark preview")

    WatermarkPreviewModel {
        id: previewModel
        state: preview.toolState
    }

    VideoOutput {
        id: baseOutput
        anchors.fill: parent
        anchors.margins: 1
        visible: previewModel.baseReady
        Component.onCompleted: previewModel.attachBaseOutput(baseOutput)
    }

    // Keyed by position; the count only changes when overlays are added or removed, so a box
    // (and the gesture on it) survives every move and resize.
    Repeater {
        model: preview.toolState.overlayCount
        delegate: Item {
            id: box
            required property int index
            readonly property var overlay: preview.toolState.overlays[index]
            readonly property string path: overlay ? overlay.path : ""
            readonly property bool isVideo: overlay ? overlay.isVideo : false
            readonly property bool selected: index === preview.toolState.selectedOverlay
            readonly property bool clipReady: isVideo && previewModel.readyOverlays.indexOf(path) >= 0

            x: overlay ? overlay.x * preview.width : 0
            y: overlay ? overlay.y * preview.height : 0
            width: overlay ? overlay.scale * preview.width : 0
            // Width over height of the overlay's own picture; 0 while unknown.
            readonly property real aspect: isVideo
                ? (clipReady && clipOutput.sourceRect.height > 0 ? clipOutput.sourceRect.width / clipOutput.sourceRect.height : 0)
                : (picture.sourceSize.height > 0 ? picture.sourceSize.width / picture.sourceSize.height : 0)

            // The overlay's own aspect ratio; a clip is square until its picture is known.
            height: aspect > 0 ? width / aspect : width
            z: index
            opacity: overlay ? previewModel.overlayOpacity(overlay.start, overlay.end, previewModel.baseTime,
                                                                     selected) : 0
            Accessible.name: qsTr("Overlay box %1").arg((overlay ? overlay.name : ""))
            RectangularGlow {
                x: 0
                y: 3
                width: parent.width
                height: parent.height
                glowRadius: 5
                spread: 0
                cornerRadius: glowRadius
                color: Qt.rgba(0, 0, 0, 0.4)
            }

            Image {
                id: picture
                anchors.fill: parent
                visible: !box.isVideo
                fillMode: Image.PreserveAspectFit
                source: box.isVideo ? "" : previewModel.fileUrl(box.path)
                asynchronous: true
            }
            Rectangle {
                anchors.fill: parent
                visible: box.isVideo && !box.clipReady
                color: Qt.rgba(0, 0, 0, 0.26)
            }
            VideoOutput {
                id: clipOutput
                anchors.fill: parent
                visible: box.clipReady
                fillMode: VideoOutput.PreserveAspectFit
            }
            onPathChanged: if (isVideo) previewModel.attachOverlayOutput(path, clipOutput)
            Component.onCompleted: if (isVideo) previewModel.attachOverlayOutput(path, clipOutput)

            Rectangle {
                anchors.fill: parent
                color: "transparent"
                border.width: box.selected ? 2.5 : 1.5
                border.color: box.selected ? Theme.primary : "#FFFFFF"
            }

            TapHandler { onTapped: WatermarkController.selectOverlay(box.index) }
            DragHandler {
                id: move
                target: null
                onActiveChanged: if (active) previewModel.beginGesture(box.index)
                onTranslationChanged: if (active) previewModel.updateGesture(box.index, translation.x, translation.y, 1,
                                                                             preview.width, preview.height)
            }
            PinchHandler {
                target: null
                onActiveChanged: if (active) previewModel.beginGesture(box.index)
                onUpdated: if (active) previewModel.updateGesture(box.index, translation.x, translation.y, activeScale,
                                                                  preview.width, preview.height)
            }
            WheelHandler {
                target: null
                acceptedModifiers: Qt.ControlModifier
                onWheel: event => previewModel.wheelZoom(box.index, event.angleDelta.y)
            }

            Rectangle {
                width: 22
                height: 22
                radius: 11
                color: Theme.primary
                x: parent.width - width / 2
                y: parent.height - height / 2
                Accessible.name: qsTr("Resize %1").arg((box.overlay ? box.overlay.name : ""))
                KavendumIcon { anchors.centerIn: parent; name: "open_in_full"; size: 14; color: Theme.pageBackground }
                DragHandler {
                    target: null
                    onActiveChanged: if (active) previewModel.beginResize()
                    onTranslationChanged: if (active) previewModel.updateResize(box.index, translation.x, preview.width)
                }
            }
        }
    }
}
