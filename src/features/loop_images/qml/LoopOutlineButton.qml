import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design

// An outlined secondary button with a leading icon.
Button {
    FocusRing {}
    id: control
    property string iconName

    Accessible.name: text
    font.capitalization: Font.MixedCase
    background: Rectangle {
        implicitHeight: Theme.outlinedButton.minimumHeight
        radius: Theme.outlinedButton.radius
        color: control.hovered && control.enabled ? "#14FFFFFF" : "transparent"
        border.width: Theme.outlinedButton.borderWidth
        border.color: control.enabled ? Theme.outlinedButton.borderColor : Theme.hairline
    }
    contentItem: RowLayout {
        spacing: Theme.spacingSmall
        Item { Layout.fillWidth: true }
        KavendumIcon {
            visible: control.iconName.length > 0
            name: control.iconName
            variant: "round"
            size: 18
            color: control.enabled ? Theme.outlinedButton.foreground : Theme.mutedText
        }
        KavendumText {
            text: control.text
            font.weight: 600
            color: control.enabled ? Theme.outlinedButton.foreground : Theme.mutedText
        }
        Item { Layout.fillWidth: true }
    }
}
