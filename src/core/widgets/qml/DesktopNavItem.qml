import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Kavendum.Design

// One sidebar entry. Collapsed: the icon alone, the label as a tooltip after 400 ms of hover.
T.AbstractButton {
    FocusRing {}
    id: item
    property bool selected: false
    property string iconName
    property string selectedIconName
    property string label
    property bool collapsed: false

    text: label
    hoverEnabled: true
    implicitHeight: 44
    implicitWidth: collapsed ? 48 : 180
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    ToolTip.visible: collapsed && hovered
    ToolTip.delay: 400
    ToolTip.text: label

    readonly property color foreground: selected ? "white" : hovered ? Theme.bodyText : Theme.mutedText

    background: Item {
        GlowShadow {
            grow: 0
            radius: 12
            blur: 18
            color: Qt.rgba(0x8B / 255, 0x5C / 255, 0xF6 / 255, 0.45)
            opacity: item.selected ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: Theme.surfaceAnimationMs } }
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.radiusMedium
            gradient: Theme.selectionGradient
            opacity: item.selected ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.surfaceAnimationMs } }
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.radiusMedium
            color: "#12FFFFFF"
            opacity: !item.selected && item.hovered ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.surfaceAnimationMs } }
        }
    }
    contentItem: Item {
        KavendumIcon {
            id: glyph
            anchors.verticalCenter: parent.verticalCenter
            x: item.collapsed ? (parent.width - width) / 2 : 12
            name: item.selected ? item.selectedIconName : item.iconName
            variant: item.selected ? "round" : "outlined"
            size: 22
            color: item.foreground
        }
        KavendumText {
            visible: !item.collapsed
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: glyph.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 8
            text: item.label
            elide: Text.ElideRight
            maximumLineCount: 1
            color: item.foreground
            font.weight: item.selected ? 800 : 500
        }
    }
}
