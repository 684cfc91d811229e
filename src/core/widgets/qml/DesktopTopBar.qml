import QtQuick
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Navigation
import Kavendum.Widgets

// Toggle, back (only when the router can pop), title with its subtitle, trailing action.
Item {
    id: bar
    property string title
    property Component trailingAction: null
    signal toggleRequested()
    readonly property string subtitle: HomeTabs.subtitleForTitle(title)

    implicitHeight: 64

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: Theme.spacingMedium
        GlassIconButton {
            iconName: "view_sidebar"
            tooltip: "Toggle sidebar"
            pressAction: () => bar.toggleRequested()
        }
        GlassIconButton {
            visible: Router.canPop
            iconName: "arrow_back"
            tooltip: "Back"
            pressAction: () => Router.pop()
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 0
            KavendumText {
                objectName: "shellTitle"
                Layout.fillWidth: true
                text: bar.title
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 20
                font.weight: 700
            }
            KavendumText {
                objectName: "shellSubtitle"
                Layout.fillWidth: true
                visible: bar.subtitle.length > 0
                text: bar.subtitle
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.mutedText
                font.pixelSize: 13
            }
        }
        Loader {
            Layout.alignment: Qt.AlignVCenter
            sourceComponent: bar.trailingAction
            active: bar.trailingAction !== null
        }
        GlassIconButton {
            objectName: "mainMenuButton"
            iconName: "menu"
            tooltip: "Main menu"
            pressAction: () => MainMenu.open()
        }
    }
}
