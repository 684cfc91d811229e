import QtQuick
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Navigation

// The desktop sidebar: brand header, the nine tabs, the promotions slot and the privacy row.
// Its width animates between 212 and 76 while the content is clipped to it.
Rectangle {
    id: sidebar
    property bool collapsed: false
    property int selectedIndex: -1
    signal toggleRequested()
    signal tabPicked(int index)

    width: collapsed ? 76 : 212
    Behavior on width { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
    clip: true
    color: "#99090716"
    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: Theme.hairlineFaint
    }

    ColumnLayout {
        id: column
        // Laid out at the target width so the animation only reveals or clips.
        width: sidebar.collapsed ? 76 : 212
        height: parent.height
        spacing: Theme.spacingXSmall

        // Expanded header: mark, name, collapse button.
        RowLayout {
            visible: !sidebar.collapsed
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.bottomMargin: 8
            spacing: 10
            KavendumMark { size: 28 }
            KavendumText {
                Layout.fillWidth: true
                text: qsTr("Kavendum")
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 17
                font.weight: 700
            }
            GlassIconButton {
                implicitWidth: 32
                implicitHeight: 32
                iconName: "keyboard_double_arrow_left"
                tooltip: "Collapse sidebar"
                pressAction: () => sidebar.toggleRequested()
            }
        }
        // Collapsed header: mark above the expand button.
        ColumnLayout {
            visible: sidebar.collapsed
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            Layout.bottomMargin: 8
            spacing: 10
            KavendumMark { size: 28; Layout.alignment: Qt.AlignHCenter }
            GlassIconButton {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 32
                implicitHeight: 32
                iconName: "keyboard_double_arrow_right"
                tooltip: "Expand sidebar"
                pressAction: () => sidebar.toggleRequested()
            }
        }
        KavendumText {
            visible: !sidebar.collapsed
            Layout.leftMargin: 20
            Layout.bottomMargin: 4
            text: "Workspace".toUpperCase()
            color: Theme.mutedText
            font.pixelSize: 11
            font.weight: 700
            font.letterSpacing: 1.4
        }
        Repeater {
            model: HomeTabs.sidebarEntries()
            delegate: DesktopNavItem {
                required property var modelData
                Layout.fillWidth: !sidebar.collapsed
                Layout.alignment: sidebar.collapsed ? Qt.AlignHCenter : Qt.AlignLeft
                Layout.leftMargin: sidebar.collapsed ? 0 : 12
                Layout.rightMargin: sidebar.collapsed ? 0 : 12
                objectName: "sidebarItem:" + modelData.label
                collapsed: sidebar.collapsed
                selected: modelData.index === sidebar.selectedIndex
                label: modelData.label
                iconName: modelData.icon
                selectedIconName: modelData.selectedIcon
                onClicked: sidebar.tabPicked(modelData.index)
            }
        }
        Item { Layout.fillHeight: true }
        PromotionsSlot {
            objectName: "sidebarPromotionsSlot"
            wanted: !sidebar.collapsed
            visible: wanted
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            placement: "USER_DASHBOARD_LEFT"
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.alignment: sidebar.collapsed ? Qt.AlignHCenter : Qt.AlignLeft
            spacing: Theme.spacingSmall
            KavendumIcon {
                name: "shield"
                size: 18
                color: Theme.secondary
                Layout.alignment: Qt.AlignHCenter
            }
            KavendumText {
                visible: !sidebar.collapsed
                Layout.fillWidth: true
                text: qsTr("Files stay on this computer.")
                color: Theme.mutedText
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
        }
    }
}
