import QtQuick
import QtQuick.Controls

// An icon-only button with what every such button needs built in: the keyboard focus ring, the
// tooltip (when `toolTip` is set) and the dimmed look while disabled.
ToolButton {
    id: button
    property string iconName
    // "outlined", "round" or "filled", as KavendumIcon.
    property string iconVariant: "outlined"
    property real iconSize: 20
    property color iconColor: Theme.bodyText
    property string toolTip

    ToolTip.visible: toolTip.length > 0 && hovered
    ToolTip.text: toolTip
    contentItem: KavendumIcon {
        name: button.iconName
        variant: button.iconVariant
        size: button.iconSize
        color: button.iconColor
        opacity: button.enabled ? 1 : 0.38
    }
    FocusRing {}
}
