import QtQuick
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets

// One item as the preview draws it: the empty look, the photo (fitted or covering) or the clip,
// which plays at its volume while it is shown. A hidden preview (another tab, a screen pushed
// over it) lets its player go, so leaving stops the sound.
Item {
    id: media
    property bool hasItem: false
    property string path
    property bool isVideo: false
    property bool fill: false
    property real volume: 1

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
            text: qsTr("Upload media to begin")
            font.weight: 700
            wrapMode: Text.Wrap
        }
        KavendumText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("The preview matches your final video frame.")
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
        id: clipLoader
        objectName: "clipPlayback"
        anchors.fill: parent
        active: media.hasItem && media.isVideo && media.visible
        sourceComponent: PreviewClip { path: media.path; volume: media.volume; fill: media.fill }
    }
    // Over the poster until the clip's frames show.
    ColumnLayout {
        objectName: "clipLook"
        anchors.centerIn: parent
        visible: media.hasItem && media.isVideo && !(clipLoader.item && clipLoader.item.started)
        spacing: 6
        KavendumIcon { Layout.alignment: Qt.AlignHCenter; name: "play_circle"; variant: "round"; size: 48; color: "white" }
        KavendumText { Layout.alignment: Qt.AlignHCenter; text: qsTr("Video selected"); font.weight: 600 }
    }
}
