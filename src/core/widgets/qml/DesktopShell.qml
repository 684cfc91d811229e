import QtQuick
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Navigation

// The desktop frame: collapsible sidebar, top bar and the content in a rounded panel. Frames the
// home tabs and the screens pushed over them, so the sidebar stays available everywhere.
Item {
    id: shell
    property string title
    // -1: no sidebar item highlighted.
    property int selectedIndex: -1
    property Component trailingAction: null
    default property alias content: contentArea.data
    readonly property alias contentArea: contentArea
    // Read once per build, as the toggles flip the value the shell was built with.
    readonly property bool collapsed: HomeFrame.sidebarCollapsed
    // What the glass cards inside the shell frost.
    readonly property Item glassBackdrop: background.glassBackdrop

    ShellBackground { id: background; anchors.fill: parent }

    RowLayout {
        anchors.fill: parent
        spacing: 0
        DesktopSidebar {
            id: sidebar
            objectName: "desktopSidebar"
            Layout.fillHeight: true
            Layout.preferredWidth: width
            collapsed: shell.collapsed
            selectedIndex: shell.selectedIndex
            onToggleRequested: HomeFrame.toggleSidebar(shell.collapsed)
            onTabPicked: index => HomeFrame.selectFromSidebar(index)
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            DesktopTopBar {
                Layout.fillWidth: true
                title: shell.title
                trailingAction: shell.trailingAction
                onToggleRequested: HomeFrame.toggleSidebar(shell.collapsed)
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.rightMargin: 16
                Layout.bottomMargin: 16
                radius: Theme.radiusXLarge
                color: "#B30B0916"
                border.width: 1
                border.color: Theme.hairlineFaint
                Item {
                    id: contentArea
                    anchors.fill: parent
                    anchors.margins: 1
                    clip: true
                }
            }
        }
    }
}
