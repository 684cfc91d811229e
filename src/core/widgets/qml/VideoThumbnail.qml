import QtQuick
import Qt5Compat.GraphicalEffects
import Kavendum.Design
import Kavendum.Widgets

// A still of a video's frame (the first, or the one at `atSeconds`), covering the box: a spinner
// while it loads, a movie icon when the file cannot be read.
Item {
    id: thumbnail
    required property string path
    property real atSeconds: 0
    property real radius: 12
    property bool showPlayMark: true
    readonly property bool ready: source.ready
    readonly property bool failed: source.failed

    implicitWidth: 236
    implicitHeight: 133

    VideoThumbnailSource {
        id: source
        path: thumbnail.path
        atSeconds: thumbnail.atSeconds
        // Empty until laid out; the source waits for a real box.
        pixelSize: Qt.size(Math.round(thumbnail.width), Math.round(thumbnail.height))
        devicePixelRatio: Screen.devicePixelRatio
    }

    Rectangle {
        id: box
        anchors.fill: parent
        radius: thumbnail.radius
        color: "#231E3C"
        layer.enabled: source.ready
        layer.effect: OpacityMask {
            maskSource: Rectangle { width: box.width; height: box.height; radius: thumbnail.radius }
        }
        Image {
            anchors.fill: parent
            visible: source.ready
            source: source.image
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            cache: false
        }
    }
    Item {
        anchors.centerIn: parent
        width: 26
        height: 26
        visible: source.ready && thumbnail.showPlayMark
        DropShadow {
            anchors.fill: mark
            source: mark
            radius: 6
            samples: 13
            color: "#8A000000"
        }
        KavendumIcon {
            id: mark
            anchors.fill: parent
            name: "play_arrow"
            variant: "round"
            size: 26
            color: "white"
        }
    }
    KavendumIcon {
        objectName: "thumbnailFailedIcon"
        anchors.centerIn: parent
        visible: source.failed
        name: "movie"
        variant: "round"
        size: 22
        color: Theme.mutedText
    }
    Item {
        objectName: "thumbnailSpinner"
        anchors.centerIn: parent
        width: 18
        height: 18
        visible: !source.ready && !source.failed
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: Theme.hairline
        }
        Rectangle {
            width: 6
            height: 2
            radius: 1
            color: Theme.primary
            x: parent.width / 2
            y: 0
        }
        RotationAnimation on rotation {
            running: parent.visible
            from: 0; to: 360; duration: 900
            loops: Animation.Infinite
        }
    }
}
