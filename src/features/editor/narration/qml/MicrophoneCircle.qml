import QtQuick
import Kavendum.Design

// The gradient microphone that breathes with the pulse and swells with the input level.
Item {
    id: circle
    property bool active: false
    property real level: 0
    readonly property real pulseValue: active ? pulse.value : 0
    readonly property real shownLevel: active ? level : 0

    implicitWidth: 132
    implicitHeight: 132
    Accessible.role: Accessible.Graphic
    Accessible.name: active ? "Microphone on" : "Microphone"

    KavendumPulse { id: pulse; running: circle.active && circle.visible }

    Item {
        id: disc
        anchors.centerIn: parent
        width: 132
        height: 132
        scale: 1 + 0.12 * circle.shownLevel
        Behavior on scale {
            NumberAnimation { duration: 120; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.0, 0.0, 0.58, 1.0, 1.0, 1.0] }
        }

        GlowShadow {
            radius: 66
            color: Qt.rgba(0xD9 / 255, 0x46 / 255, 0xEF / 255,
                           0.25 + 0.25 * circle.pulseValue + 0.4 * circle.shownLevel)
            grow: 2 + 6 * circle.shownLevel
            blur: 28 + 18 * circle.pulseValue + 30 * circle.shownLevel
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            gradient: Theme.actionGradient
        }
        KavendumIcon {
            anchors.centerIn: parent
            name: circle.active ? "mic" : "mic_none"
            variant: circle.active ? "round" : "outlined"
            size: 56
            color: "white"
        }
    }
}
