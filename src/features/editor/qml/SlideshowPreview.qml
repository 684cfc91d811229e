import QtQuick
import Kavendum.Design
import Kavendum.Editor

// Plays the items one after another, each for its own play time, switching pictures with the
// chosen transition and animating each with the chosen effect.
Item {
    id: show
    property var items: []
    property int transition: 0
    property int effect: 0
    property bool fill: false
    readonly property alias model: slideshow
    readonly property int shownIndex: slideshow.index

    clip: true

    SlideshowModel {
        id: slideshow
        items: show.items
        onPictureChanged: show.switchPicture()
    }

    // Two slots take turns: the new picture above, the old one leaving below it.
    property bool frontIsA: true
    property real incoming: 1
    property real outgoing: 0

    function slotData() {
        const item = slideshow.currentItem
        return { hasItem: slideshow.hasItem, path: item.path, isVideo: item.isVideo, volume: item.volume }
    }

    function switchPicture() {
        const data = slotData()
        if (frontIsA) slotB.picture = data
        else slotA.picture = data
        frontIsA = !frontIsA
        switchAnimation.restart()
    }

    Component.onCompleted: slotA.picture = slotData()

    ParallelAnimation {
        id: switchAnimation
        NumberAnimation {
            target: show; property: "incoming"; from: 0; to: 1
            duration: StyleFormulas.switchDuration(show.transition)
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: show; property: "outgoing"; from: 1; to: 0
            duration: StyleFormulas.switchDuration(show.transition)
            easing.type: Easing.InCubic
        }
    }

    component Slot: Item {
        id: slot
        property var picture: ({ hasItem: false, path: "", isVideo: false, volume: 1 })
        property bool front: false
        readonly property real v: front ? show.incoming : show.outgoing
        readonly property var look: StyleFormulas.switchLook(show.transition, v)

        width: show.width
        height: show.height
        z: front ? 1 : 0
        visible: front || switchAnimation.running
        opacity: look.opacity
        x: look.offsetX * width + look.shiftX
        y: look.offsetY * height
        scale: look.scale

        EffectAnimator {
            anchors.fill: parent
            effect: show.effect
            PreviewMedia {
                anchors.fill: parent
                hasItem: slot.picture.hasItem
                path: slot.picture.path
                isVideo: slot.picture.isVideo
                volume: slot.picture.volume
                fill: show.fill
            }
        }
        Rectangle {
            anchors.fill: parent
            color: "white"
            opacity: slot.look.flashOpacity
            visible: opacity > 0
        }
    }

    Slot { id: slotA; front: show.frontIsA }
    Slot { id: slotB; front: !show.frontIsA }
}
