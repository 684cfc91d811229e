import QtQuick

// A card with a 1.5 px action-gradient rim and a pulsing glow. Not tappable.
Item {
    id: card
    property real padding: 16
    default property alias content: inner.data
    readonly property alias pulseValue: pulse.value

    implicitWidth: inner.childrenRect.width + 2 * padding
    implicitHeight: inner.childrenRect.height + 2 * padding

    KavendumPulse { id: pulse; running: card.visible }
    GlowShadow {
        color: Qt.rgba(0x8B / 255, 0x5C / 255, 0xF6 / 255, 0.18 + 0.22 * pulse.value)
        blur: 16 + 16 * pulse.value
    }
    GlowShadow {
        color: Qt.rgba(0x22 / 255, 0xD3 / 255, 0xEE / 255, 0.12 + 0.18 * pulse.value)
        blur: 22 + 18 * pulse.value
    }
    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusLarge
        gradient: Theme.actionGradient
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: 1.5
        radius: 14.5
        color: Theme.glowCardFill
    }
    Item {
        id: inner
        anchors.fill: parent
        anchors.margins: card.padding
    }
}
