import QtQuick
import QtQuick.Templates as T
import Kavendum.Design

// A selectable duration pill: the action gradient with a check when selected, a dark pill
// with an empty circle otherwise.
T.AbstractButton {
    FocusRing {}
    id: chip
    property bool selected: false
    property bool compact: false

    horizontalPadding: compact ? 10 : 14
    verticalPadding: compact ? 7 : 9
    implicitWidth: row.implicitWidth + 2 * horizontalPadding
    implicitHeight: row.implicitHeight + 2 * verticalPadding
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selected

    background: Item {
        GlowShadow {
            visible: chip.selected
            radius: 16
            blur: 12
            grow: 0
            color: Qt.rgba(0x8B / 255, 0x5C / 255, 0xF6 / 255, 0.45)
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.radiusLarge
            visible: chip.selected
            gradient: Theme.actionGradient
            border.width: 1
            border.color: "#33FFFFFF"
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.radiusLarge
            visible: !chip.selected
            color: Theme.deepFill
            border.width: 1
            border.color: Theme.hairline
        }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Item {
                width: chip.compact ? 15 : 18
                height: width
                anchors.verticalCenter: parent.verticalCenter
                KavendumIcon {
                    anchors.fill: parent
                    name: "check_circle"
                    variant: "round"
                    size: parent.width
                    color: "white"
                    opacity: chip.selected ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 140 } }
                }
                KavendumIcon {
                    anchors.fill: parent
                    name: "radio_button_unchecked"
                    variant: "round"
                    size: parent.width
                    color: Theme.mutedText
                    opacity: chip.selected ? 0 : 1
                    Behavior on opacity { NumberAnimation { duration: 140 } }
                }
            }
            KavendumText {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.text
                font.pixelSize: chip.compact ? 12 : 14
                font.weight: 600
                color: chip.selected ? "white" : Theme.mutedText
            }
        }
    }
}
