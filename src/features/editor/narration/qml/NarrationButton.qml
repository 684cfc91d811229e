import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material.impl
import Kavendum.Design

// The recorder's secondary buttons: "outlined", "filled" or "text", with a leading icon.
T.AbstractButton {
    FocusRing {}
    id: control
    property string kind: "outlined"
    property string iconName
    readonly property color foreground: kind === "filled" ? Theme.deepFill : Theme.primary

    implicitHeight: 48
    implicitWidth: row.implicitWidth + 40
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: Theme.radiusLarge
        color: control.kind === "filled" ? Theme.primary : "transparent"
        border.width: control.kind === "outlined" ? Theme.outlinedButton.borderWidth : 0
        border.color: Theme.outlinedButton.borderColor
        Ripple {
            anchors.fill: parent
            clipRadius: 16
            pressed: control.pressed
            anchor: control
            active: control.down || control.visualFocus || control.hovered
            color: "#22FFFFFF"
        }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: Theme.spacingSmall
            KavendumIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: control.iconName
                variant: "round"
                size: 20
                color: control.foreground
            }
            KavendumText {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font.pixelSize: 15
                font.weight: 600
                color: control.foreground
            }
        }
    }
}
