import QtQuick
import Qt5Compat.GraphicalEffects
import Kavendum.Design
import Kavendum.Editor

// Moves, scales or rims its content by one clip effect on a repeating clock. The clock
// restarts whenever the effect changes; "none" runs no clock.
Item {
    id: animator
    objectName: "effectAnimator"
    property int effect: 0
    property real t: 0
    default property alias content: body.data
    readonly property int period: StyleFormulas.effectPeriod(effect)
    readonly property var look: StyleFormulas.effectLook(effect, t)
    // What the clock really runs with, for the screen tests.
    readonly property bool clockRunning: clock.running
    readonly property int clockPeriod: forward.duration

    clip: true
    onEffectChanged: restart()
    Component.onCompleted: restart()

    // Reads the new effect's timing itself: a handler of effectChanged can run before the
    // bindings that depend on the effect, and a running animation keeps its old durations.
    function restart() {
        clock.stop()
        t = 0
        const newPeriod = StyleFormulas.effectPeriod(effect)
        if (newPeriod <= 0)
            return
        forward.duration = newPeriod
        // kenBurns returns the same way; the others restart from 0 at once.
        back.duration = StyleFormulas.effectReverses(effect) ? newPeriod : 0
        clock.start()
    }

    SequentialAnimation {
        id: clock
        loops: Animation.Infinite
        NumberAnimation { id: forward; target: animator; property: "t"; from: 0; to: 1; duration: 1 }
        NumberAnimation { id: back; target: animator; property: "t"; from: 1; to: 0; duration: 0 }
    }

    Item {
        id: body
        width: parent.width
        height: parent.height
        x: animator.look.offsetX
        y: animator.look.offsetY
        scale: animator.look.scale
        rotation: animator.look.rotation
    }

    // The glow effect's lavender rim and halo, over the picture and ignoring input.
    Item {
        anchors.fill: parent
        visible: animator.look.borderWidth > 0
        RectangularGlow {
            anchors.fill: parent
            glowRadius: animator.look.glowBlur / 2
            spread: Math.min(1, animator.look.glowSpread / 10)
            color: Qt.rgba(0xEA / 255, 0xDD / 255, 0xFF / 255, animator.look.glowOpacity)
            cornerRadius: glowRadius
        }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: animator.look.borderWidth
            border.color: Qt.rgba(0xEA / 255, 0xDD / 255, 0xFF / 255, animator.look.borderOpacity)
        }
    }
}
