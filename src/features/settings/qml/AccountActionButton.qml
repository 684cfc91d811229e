import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material.impl
import Kavendum.Design

// An outlined button with a leading icon, in the outlined-button colours or a warning colour.
T.AbstractButton {
    FocusRing {}
    id: control
    property string iconName
    property color tint: Theme.outlinedButton.foreground
    property color borderTint: Theme.outlinedButton.borderColor

    implicitHeight: Theme.outlinedButton.minimumHeight
    implicitWidth: content.implicitWidth + 48
    hoverEnabled: true
    opacity: enabled ? 1 : 0.5
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: Theme.outlinedButton.radius
        color: "transparent"
        border.width: Theme.outlinedButton.borderWidth
        border.color: control.borderTint
        Ripple {
            anchors.fill: parent
            clipRadius: Theme.outlinedButton.radius
            pressed: control.pressed
            anchor: control
            active: control.enabled && (control.down || control.visualFocus || control.hovered)
            color: Qt.rgba(control.tint.r, control.tint.g, control.tint.b, 0.12)
        }
    }
    contentItem: Item {
        Row {
            id: content
            anchors.centerIn: parent
            spacing: Theme.spacingSmall
            KavendumIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: control.iconName
                variant: "round"
                size: 20
                color: control.tint
            }
            KavendumText {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                color: control.tint
                font.pixelSize: 15
                font.weight: 600
            }
        }
    }
}
