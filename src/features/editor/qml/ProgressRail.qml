import QtQuick
import QtQuick.Layouts
import Kavendum.Design

// Three numbered pulsing steps joined by gradient lines. Decorative: it does not follow the
// project's progress.
Row {
    id: rail
    property bool compact: false
    readonly property real circle: compact ? 28 : 40
    readonly property var labels: ["Upload", "Audio", "Export"]

    spacing: 6
    Accessible.ignored: true

    Repeater {
        model: 3
        delegate: Row {
            id: step
            required property int index
            spacing: 6
            Column {
                spacing: Theme.spacingXSmall
                Item {
                    width: rail.circle
                    height: rail.circle
                    anchors.horizontalCenter: parent.horizontalCenter
                    KavendumPulse { id: pulse; running: rail.visible }
                    GlowShadow {
                        color: Qt.rgba(0xD9 / 255, 0x46 / 255, 0xEF / 255, 0.2 + 0.3 * pulse.value)
                        blur: 8 + 10 * pulse.value
                        radius: rail.circle / 2
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        gradient: Theme.actionGradient
                    }
                    KavendumText {
                        anchors.centerIn: parent
                        text: String(step.index + 1)
                        color: "white"
                        font.pixelSize: rail.compact ? 12 : 15
                        font.weight: 800
                    }
                }
                KavendumText {
                    visible: !rail.compact
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: rail.labels[step.index]
                    color: Theme.mutedText
                    font.pixelSize: 12
                    font.weight: 600
                }
            }
            Rectangle {
                visible: step.index < 2
                width: rail.compact ? 16 : 28
                height: 2
                radius: 1
                y: rail.circle / 2 - 1
                gradient: Theme.actionGradient
            }
        }
    }
}
