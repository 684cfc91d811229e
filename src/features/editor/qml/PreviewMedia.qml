import QtQuick
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets

// One item as the preview draws it: the empty look, the photo (fitted or covering) or the clip
// placeholder.
Item {
    id: media
    property bool hasItem: false
    property string path
    property bool isVideo: false
    property bool fill: false

    ColumnLayout {
        objectName: "emptyLook"
        anchors.centerIn: parent
        width: parent.width - 24
        visible: !media.hasItem
        spacing: 6
        KavendumIcon { Layout.alignment: Qt.AlignHCenter; name: "auto_awesome"; variant: "round"; size: 36; color: Theme.primary }
        KavendumText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Upload media to begin"
            font.weight: 700
            wrapMode: Text.Wrap
        }
        KavendumText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "The preview matches your final video frame."
            color: Theme.mutedText
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
    }

    Image {
        objectName: "photo"
        anchors.fill: parent
        visible: media.hasItem && !media.isVideo
        source: visible ? LocalFileUrl.of(media.path) : ""
        fillMode: media.fill ? Image.PreserveAspectCrop : Image.PreserveAspectFit
        autoTransform: true
        asynchronous: true
        clip: true
        sourceSize.width: 720
        sourceSize.height: 720
    }

    Loader {
        objectName: "clipFirstFrame"
        anchors.fill: parent
        active: media.hasItem && media.isVideo
        sourceComponent: VideoThumbnail { path: media.path; radius: 0; showPlayMark: false }
    }
    ColumnLayout {
        objectName: "clipLook"
        anchors.centerIn: parent
        visible: media.hasItem && media.isVideo
        spacing: 6
        KavendumIcon { Layout.alignment: Qt.AlignHCenter; name: "play_circle"; variant: "round"; size: 48; color: "white" }
        KavendumText { Layout.alignment: Qt.AlignHCenter; text: "Video selected"; font.weight: 600 }
    }
}
