import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material.impl
import Kavendum.Design

// One entry of the narrow navigation drawer.
T.AbstractButton {
    FocusRing {}
    id: tile
    property bool selected: false
    property string iconName
    property string selectedIconName
    property string label

    text: label
    hoverEnabled: true
    implicitHeight: 48
    implicitWidth: 280
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected

    background: Rectangle {
        radius: Theme.radiusMedium
        color: tile.selected ? Qt.rgba(0x8B / 255, 0x5C / 255, 0xF6 / 255, 0.18) : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.surfaceAnimationMs } }
        Ripple {
            anchors.fill: parent
            clipRadius: 12
            pressed: tile.pressed
            anchor: tile
            active: tile.down || tile.visualFocus || tile.hovered
            color: "#22FFFFFF"
        }
    }
    contentItem: Item {
        KavendumIcon {
            id: glyph
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            name: tile.selected ? tile.selectedIconName : tile.iconName
            variant: tile.selected ? "round" : "outlined"
            size: 22
            color: tile.selected ? Theme.primary : Theme.mutedText
        }
        KavendumText {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: glyph.right
            anchors.leftMargin: 16
            anchors.right: parent.right
            text: tile.label
            elide: Text.ElideRight
            color: tile.selected ? Theme.bodyText : Theme.mutedText
            font.weight: tile.selected ? 800 : 500
        }
    }
}
