import QtQuick
import Kavendum.Design
import Kavendum.Editor
import Kavendum.Navigation

// The output frame in the preset's aspect ratio within the given limits: the animated
// slideshow for photo-only timelines of two or more, otherwise the selected item styled.
Item {
    id: frame
    property real maxWidth: 360
    property real maxHeight: 320
    // Tapping an empty frame opens the upload page (narrow flow).
    property bool tapToUpload: false
    readonly property var project: EditorProject.state
    readonly property real ratio: EditorProject.previewAspectRatio
    readonly property real frameWidth: Math.min(maxWidth, maxHeight * ratio)

    implicitWidth: frameWidth
    implicitHeight: frameWidth / ratio
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Preview frame")

    Rectangle {
        id: box
        anchors.fill: parent
        radius: Theme.radiusMediumLarge
        color: "#0B0A14"
        border.width: 1
        border.color: "#3DFFFFFF"
        clip: true

        Loader {
            anchors.fill: parent
            anchors.margins: 1
            sourceComponent: EditorProject.showsSlideshow ? slideshowLook : styledLook
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: frame.tapToUpload && !EditorProject.hasMedia
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: Router.push("/upload-media")
    }

    Component {
        id: slideshowLook
        SlideshowPreview {
            objectName: "slideshowPreview"
            items: frame.project.media
            transition: EditorProject.transitionIndex
            effect: EditorProject.effectIndex
            fill: frame.project.fillFrame
        }
    }
    Component {
        id: styledLook
        TransitionAnimator {
            objectName: "styledMedia"
            transition: EditorProject.transitionIndex
            EffectAnimator {
                anchors.fill: parent
                effect: EditorProject.effectIndex
                PreviewMedia {
                    anchors.fill: parent
                    hasItem: frame.project.hasSelectedMedia
                    path: frame.project.selectedMedia.path
                    isVideo: frame.project.selectedMedia.isVideo
                    volume: frame.project.selectedMedia.volume
                    fill: frame.project.fillFrame
                }
            }
        }
    }
}
