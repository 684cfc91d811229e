import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material.impl
import Kavendum.Design

// The screens' main call to action: the glowing gradient button; without a tap action it is
// disabled (flat fill, muted label, no glow).
T.AbstractButton {
    id: control
    property var tapAction: null
    property string iconName
    readonly property bool actionable: typeof tapAction === "function"

    enabled: actionable
    hoverEnabled: true
    implicitHeight: 52
    implicitWidth: content.implicitWidth + 40
    Accessible.role: Accessible.Button
    Accessible.name: text
    onClicked: if (actionable) tapAction()

    KavendumPulse { id: pulse; running: control.enabled && control.visible }

    background: Item {
        implicitHeight: 52
        GlowShadow {
            visible: control.enabled
            color: Qt.rgba(0xD9 / 255, 0x46 / 255, 0xEF / 255, 0.25 + 0.25 * pulse.value)
            blur: 18 + 16 * pulse.value
        }
        Rectangle {
            anchors.fill: parent
            radius: 16
            visible: control.enabled
            gradient: Theme.actionGradient
        }
        Rectangle {
            anchors.fill: parent
            radius: 16
            visible: !control.enabled
            color: Theme.raisedSurface
        }
        Ripple {
            anchors.fill: parent
            clipRadius: 16
            pressed: control.pressed
            anchor: control
            active: control.enabled && (control.down || control.hovered)
            color: "#33FFFFFF"
        }
    }
    contentItem: Item {
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 8
            KavendumIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: control.iconName
                variant: "round"
                size: 20
                visible: control.iconName.length > 0
                color: control.enabled ? "white" : Theme.mutedText
            }
            KavendumText {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font.pixelSize: 16
                font.weight: 700
                color: control.enabled ? "white" : Theme.mutedText
            }
        }
    }
}
