import QtQuick
import Kavendum.Widgets
import Kavendum.Navigation

// The settings action the frame shows on the "Info" tab.
GlassIconButton {
    objectName: "settingsAction"
    iconName: "settings"
    tooltip: "Settings"
    pressAction: () => Router.push("/settings")
}
