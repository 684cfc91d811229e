import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtQuick.Controls.Material.impl
import Kavendum.Design

// A small translucent circle holding an icon, with a ripple and a tooltip of its text.
T.AbstractButton {
    FocusRing {}
    id: control
    property string iconName
    property string tooltip
    property var pressAction: null

    implicitWidth: 40
    implicitHeight: 40
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    ToolTip.visible: hovered && tooltip.length > 0
    ToolTip.text: tooltip
    ToolTip.delay: 500
    onClicked: if (typeof pressAction === "function") pressAction()

    background: Rectangle {
        radius: width / 2
        color: "#14FFFFFF"
        border.width: 1
        border.color: Theme.hairline
        Ripple {
            anchors.fill: parent
            clipRadius: width / 2
            pressed: control.pressed
            anchor: control
            active: control.down || control.visualFocus || control.hovered
            color: "#22FFFFFF"
        }
    }
    contentItem: Item {
        KavendumIcon {
            anchors.centerIn: parent
            name: control.iconName
            variant: "round"
            size: 20
        }
    }
}
