import QtQuick
import Qt5Compat.GraphicalEffects
import Kavendum.Design
import Kavendum.Editor

// Suggests one frame transition on a single picture with an overlay that repeats every 4 s.
Item {
    id: animator
    property int transition: 0
    property real t: 0
    default property alias content: body.data
    readonly property var overlay: StyleFormulas.transitionOverlay(transition, t)

    onTransitionChanged: restart()
    Component.onCompleted: restart()

    function restart() {
        clock.stop()
        t = 0
        if (transition !== 0) clock.start()
    }

    NumberAnimation {
        id: clock
        target: animator; property: "t"; from: 0; to: 1
        duration: StyleFormulas.transitionPeriod()
        loops: Animation.Infinite
    }

    Item { id: body; anchors.fill: parent }

    Item {
        objectName: "transitionOverlay"
        anchors.fill: parent
        clip: true
        visible: animator.transition !== 0
        enabled: false

        Rectangle {
            anchors.fill: parent
            color: animator.overlay.veilWhite ? "white" : "black"
            opacity: animator.overlay.veilOpacity
        }
        Rectangle {
            width: parent.width * animator.overlay.bandWidth
            height: parent.height * animator.overlay.bandHeight
            x: (parent.width - width) * (animator.overlay.bandAlignX + 1) / 2
            y: (parent.height - height) * (animator.overlay.bandAlignY + 1) / 2
            color: "white"
            opacity: animator.overlay.bandOpacity
        }
        Rectangle {
            visible: animator.overlay.glitchVisible
            width: parent.width
            height: parent.height * 0.08
            y: (parent.height - height) * (animator.overlay.cyanAlignY + 1) / 2
            color: Qt.rgba(0, 0xE5 / 255, 1, 0.35)
        }
        Rectangle {
            visible: animator.overlay.glitchVisible
            width: parent.width
            height: parent.height * 0.06
            y: (parent.height - height) * (animator.overlay.redAlignY + 1) / 2
            color: Qt.rgba(1, 0x17 / 255, 0x44 / 255, 0.30)
        }
        RadialGradient {
            // Clear out to 60 % of the radius, then darkening to the rim.
            anchors.fill: parent
            visible: animator.overlay.vignetteOpacity > 0
            gradient: Gradient {
                GradientStop { position: 0.0; color: "transparent" }
                GradientStop { position: 0.6; color: "transparent" }
                GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, animator.overlay.vignetteOpacity) }
            }
        }
    }
}
