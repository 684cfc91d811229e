import QtQuick
import Qt5Compat.GraphicalEffects
import Kavendum.Design

// The pulsing check mark with four sparkles, the title and the line below it.
Column {
    id: header
    spacing: 14

    KavendumPulse { id: pulse; period: 1900 }
    readonly property real v: pulse.value

    Item {
        width: 180
        height: 150
        anchors.horizontalCenter: parent.horizontalCenter

        Item {
            id: badge
            anchors.centerIn: parent
            width: 88 + 8 * header.v
            height: width

            RectangularGlow {
                anchors.fill: circle
                glowRadius: (24 + 16 * header.v) / 2
                spread: 0.1
                cornerRadius: circle.radius + glowRadius
                color: Qt.rgba(0x8B / 255, 0x5C / 255, 0xF6 / 255, 0.3 + 0.3 * header.v)
            }
            Rectangle {
                id: circle
                anchors.fill: parent
                radius: width / 2
                gradient: Theme.actionGradient
            }
            KavendumIcon {
                anchors.centerIn: parent
                name: "check"
                variant: "round"
                size: 44
                color: "white"
            }
        }
        Repeater {
            model: [Qt.point(0, -1), Qt.point(0.7, -0.7), Qt.point(-0.7, -0.7), Qt.point(0.7, 0.7)]
            delegate: KavendumIcon {
                required property var modelData
                readonly property real distance: 48 + 6 * header.v
                name: "auto_awesome"
                variant: "round"
                size: 10 + 4 * header.v
                color: "white"
                opacity: 0.5 + 0.5 * header.v
                x: badge.x + badge.width / 2 + modelData.x * distance - width / 2
                y: badge.y + badge.height / 2 + modelData.y * distance - height / 2
            }
        }
    }
    KavendumText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Export Complete!")
        font: Theme.headlineSmall
    }
    KavendumText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Your video is ready to share.")
        color: Theme.mutedText
    }
}
