import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material.impl

// The glowing gradient action button. Without an action it is disabled: flat fill, muted
// label, no glow, presses ignored.
T.AbstractButton {
    FocusRing {}
    id: control
    // A function run on press; null disables the button. (Not `action`: that is the
    // template's own final property.)
    property var pressAction: null
    property string iconName
    readonly property bool actionable: typeof pressAction === "function"
    readonly property alias pulseValue: pulse.value
    readonly property alias glowVisible: glows.visible

    enabled: actionable
    hoverEnabled: true
    implicitHeight: 52
    implicitWidth: content.implicitWidth + leftPadding + rightPadding
    leftPadding: 20
    rightPadding: 20
    Accessible.role: Accessible.Button
    Accessible.name: text
    onClicked: if (actionable) pressAction()

    KavendumPulse { id: pulse; running: control.enabled && control.visible }

    background: Item {
        implicitHeight: 52
        Item {
            id: glows
            anchors.fill: parent
            visible: control.enabled
            GlowShadow {
                color: Qt.rgba(0xD9 / 255, 0x46 / 255, 0xEF / 255, 0.25 + 0.25 * pulse.value)
                blur: 18 + 16 * pulse.value
            }
            GlowShadow {
                color: Qt.rgba(0x22 / 255, 0xD3 / 255, 0xEE / 255, 0.2 + 0.22 * pulse.value)
                blur: 24 + 18 * pulse.value
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.radiusLarge
            visible: control.enabled
            gradient: Theme.actionGradient
        }
        Rectangle {
            objectName: "disabledFill"
            anchors.fill: parent
            radius: Theme.radiusLarge
            visible: !control.enabled
            color: Theme.raisedSurface
        }
        Ripple {
            anchors.fill: parent
            clipRadius: 16
            pressed: control.pressed
            anchor: control
            active: control.enabled && (control.down || control.visualFocus || control.hovered)
            color: "#33FFFFFF"
        }
    }

    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight
        Row {
            id: content
            anchors.centerIn: parent
            spacing: Theme.spacingSmall
            KavendumIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: control.iconName
                variant: "round"
                size: 20
                visible: control.iconName.length > 0
                color: control.enabled ? "white" : Theme.mutedText
            }
            KavendumText {
                objectName: "label"
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font.pixelSize: 16
                font.weight: 700
                color: control.enabled ? "white" : Theme.mutedText
            }
        }
    }
}
