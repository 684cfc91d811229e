import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Navigation
import Kavendum.LoopImages

// The "Loop images" tab: settings on the left, the images and the batch's actions on the
// right (side by side on the desktop, one after the other in a single scrolling list otherwise).
Rectangle {
    id: view
    readonly property bool desktop: LayoutRule.useDesktopLayout(Window.width)

    color: Theme.pageBackground
    Accessible.name: qsTr("Loop images")
    // The frame sets these too; here they keep the tab right when shown on its own.
    Material.theme: Material.Dark
    Material.accent: Theme.accentViolet

    LoopImagesViewModel { id: loopModel }
    ViewShortcuts {
        openAction: () => loopModel.pickImages()
        runAction: () => { if (loopModel.canConvert) loopModel.convert() }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: view.desktop ? desktopLayout : narrowLayout
    }

    Component {
        id: desktopLayout
        Item {
            id: desktopFrame
            // Settings and images share the width 5 : 4 beside a 40 px gap, inside a 40 px inset.
            readonly property real columnsWidth: Math.max(0, width - 2 * 40 - 40)
            RowLayout {
                anchors.fill: parent
                anchors.margins: 40
                spacing: 40
                Flickable {
                    id: settingsScroller
                    objectName: "settingsScroller"
                    Layout.preferredWidth: desktopFrame.columnsWidth * 5 / 9
                    Layout.fillHeight: true
                    contentWidth: width
                    contentHeight: desktopSettings.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    ScrollBar.vertical: ScrollBar {}
                    LoopSettingsColumn {
                        id: desktopSettings
                        width: settingsScroller.width
                        viewModel: loopModel
                    }
                }
                LoopImagesColumn {
                    Layout.preferredWidth: desktopFrame.columnsWidth * 4 / 9
                    Layout.fillHeight: true
                    viewModel: loopModel
                    gridScrollsOnItsOwn: true
                }
            }
        }
    }

    Component {
        id: narrowLayout
        Flickable {
            id: pageScroller
            objectName: "pageScroller"
            contentWidth: width
            contentHeight: narrowColumn.implicitHeight + 2 * narrowColumn.y
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: narrowColumn
                x: 20
                y: 20
                width: pageScroller.width - 40
                spacing: Theme.spacingXLarge
                LoopSettingsColumn {
                    Layout.fillWidth: true
                    viewModel: loopModel
                }
                LoopImagesColumn {
                    Layout.fillWidth: true
                    viewModel: loopModel
                    gridScrollsOnItsOwn: false
                }
            }
        }
    }
}
