import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Navigation
import Kavendum.Profile

// "/home": the nine-tab frame. Desktop: the shell around only the current tab's view. Narrow:
// an app bar, a drawer, and all nine views in a stack with only the current one visible; each is
// built on its first visit and then stays alive.
Item {
    id: screen
    readonly property bool desktop: LayoutRule.useDesktopLayout(Window.width)
    readonly property int tab: HomeFrame.currentTab

    Loader {
        id: form
        objectName: "homeForm"
        anchors.fill: parent
        sourceComponent: screen.desktop ? desktopForm : narrowForm
    }

    Component {
        id: settingsAction
        ProfileSettingsButton {}
    }

    Component {
        id: desktopForm
        DesktopShell {
            objectName: "homeDesktop"
            title: HomeTabs.label(screen.tab)
            selectedIndex: screen.tab
            trailingAction: screen.tab === HomeFrame.infoTab ? settingsAction : null
            HomeTabView {
                anchors.fill: parent
                tabIndex: screen.tab
            }
        }
    }

    Component {
        id: narrowForm
        Page {
            id: page
            objectName: "homeNarrow"
            // What the glass cards of the tabs frost.
            readonly property Item glassBackdrop: narrowBackground.glassBackdrop
            background: WindowBackground {
                id: narrowBackground
                Rectangle { anchors.fill: parent; color: Theme.pageBackground }
            }
            header: ToolBar {
                Material.background: Theme.appBar.background
                Material.foreground: Theme.appBar.foreground
                Material.elevation: 0
                height: 56
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 8
                    IconButton {
                        objectName: "drawerButton"
                        Accessible.name: qsTr("Open navigation menu")
                        iconName: "menu"
                        iconVariant: "round"
                        iconSize: 24
                        onClicked: drawer.open()
                    }
                    KavendumText {
                        Layout.fillWidth: true
                        text: HomeTabs.label(screen.tab)
                        elide: Text.ElideRight
                        font: Theme.titleLarge
                    }
                    ToolButton {
                        FocusRing {}
                        objectName: "mainMenuButton"
                        Accessible.name: "Main menu"
                        contentItem: KavendumIcon { name: "more_vert"; variant: "round"; size: 24 }
                        onClicked: MainMenu.open()
                    }
                    Loader {
                        sourceComponent: settingsAction
                        active: screen.tab === HomeFrame.infoTab
                    }
                }
            }

            Drawer {
                id: drawer
                objectName: "homeDrawer"
                parent: Overlay.overlay
                height: parent ? parent.height : 0
                width: Math.min(304, page.width * 0.85)
                background: Rectangle { color: Theme.scheme.surfaceContainerLow }
                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: Theme.spacingMedium
                    spacing: Theme.spacingXSmall
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.margins: 8
                        spacing: 10
                        KavendumMark { size: 28 }
                        KavendumText {
                            Layout.fillWidth: true
                            text: qsTr("Kavendum")
                            font.pixelSize: 18
                            font.weight: 700
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.bottomMargin: 8
                        height: 1
                        color: Theme.hairline
                    }
                    Repeater {
                        model: HomeTabs.drawerEntries()
                        delegate: DrawerTile {
                            required property var modelData
                            Layout.fillWidth: true
                            objectName: "drawerTile:" + modelData.label
                            selected: modelData.index === screen.tab
                            label: modelData.label
                            iconName: modelData.icon
                            selectedIconName: modelData.selectedIcon
                            onClicked: {
                                drawer.close()
                                HomeFrame.selectFromDrawer(modelData.index)
                            }
                        }
                    }
                    Item { Layout.fillHeight: true }
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.margins: 8
                        spacing: Theme.spacingSmall
                        KavendumIcon { name: "shield"; size: 18; color: Theme.secondary }
                        KavendumText {
                            Layout.fillWidth: true
                            text: qsTr("Files stay on this device.")
                            color: Theme.mutedText
                            font.pixelSize: 12
                        }
                    }
                }
            }

            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                StackLayout {
                    objectName: "narrowTabStack"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    currentIndex: screen.tab
                    Repeater {
                        model: HomeTabs.count
                        delegate: HomeTabView {
                            required property int index
                            tabIndex: index
                            wanted: index === screen.tab
                        }
                    }
                }
                PromotionsSlot {
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    Layout.bottomMargin: 8
                    placement: ""
                }
            }
        }
    }
}
