import QtQuick

// A gradient pill with a pulsing violet glow, e.g. "Step 3".
Item {
    id: badge
    property string label
    readonly property alias pulseValue: pulse.value

    implicitWidth: text.implicitWidth + 24
    implicitHeight: text.implicitHeight + 12
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    KavendumPulse { id: pulse; running: badge.visible }
    GlowShadow {
        grow: 0
        color: Qt.rgba(0x8B / 255, 0x5C / 255, 0xF6 / 255, 0.4 + 0.4 * pulse.value)
        blur: 8 + 12 * pulse.value
    }
    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusLarge
        gradient: Theme.actionGradient
    }
    KavendumText {
        id: text
        anchors.centerIn: parent
        text: badge.label
        color: "white"
        font.pixelSize: 12
        font.weight: 600
        font.letterSpacing: 0.8
    }
}
