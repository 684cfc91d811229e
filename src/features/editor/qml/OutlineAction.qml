import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material.impl
import Kavendum.Design

// An outlined secondary button with a leading icon.
T.AbstractButton {
    FocusRing {}
    id: control
    property string iconName

    implicitHeight: 44
    implicitWidth: row.implicitWidth + 32
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: Theme.outlinedButton.radius
        color: "transparent"
        border.width: Theme.outlinedButton.borderWidth
        border.color: control.enabled ? Theme.outlinedButton.borderColor : Theme.hairline
        Ripple {
            anchors.fill: parent
            clipRadius: Theme.outlinedButton.radius
            pressed: control.pressed
            anchor: control
            active: control.enabled && (control.down || control.hovered)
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
                size: 18
                visible: control.iconName.length > 0
                color: control.enabled ? Theme.outlinedButton.foreground : Theme.mutedText
            }
            KavendumText {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font.weight: 600
                color: control.enabled ? Theme.outlinedButton.foreground : Theme.mutedText
            }
        }
    }
}
