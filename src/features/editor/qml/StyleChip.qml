import QtQuick
import QtQuick.Templates as T
import Kavendum.Design

// A pill with an icon and a label; lavender when selected.
T.AbstractButton {
    FocusRing {}
    id: chip
    property string iconName
    property bool selected: false
    readonly property color foreground: selected ? "white" : "#B6B0C8"

    implicitHeight: 36
    implicitWidth: row.implicitWidth + 28
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selected

    background: Rectangle {
        radius: height / 2
        color: chip.selected ? Qt.rgba(0xEA / 255, 0xDD / 255, 0xFF / 255, 0.9) : Qt.rgba(0x14 / 255, 0x11 / 255, 0x1F / 255, 0.6)
        border.width: 1
        border.color: chip.selected ? "transparent" : Theme.hairline
        Behavior on color { ColorAnimation { duration: 200 } }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            KavendumIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: chip.iconName
                variant: "round"
                size: 16
                color: chip.foreground
                Behavior on color { ColorAnimation { duration: 200 } }
            }
            KavendumText {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.text
                font.weight: chip.selected ? 800 : 600
                // White on the lavender pill would vanish; the dark scheme ink keeps it legible.
                color: chip.foreground
                Behavior on color { ColorAnimation { duration: 200 } }
            }
        }
    }
}
