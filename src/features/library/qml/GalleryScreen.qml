import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Navigation
import Kavendum.Library

// Route "/gallery": the library under an app bar.
Page {
    id: screen
    objectName: "galleryScreen"
    background: Rectangle { color: Theme.pageBackground }
    header: ToolBar {
        Material.background: Theme.appBar.background
        Material.foreground: Theme.appBar.foreground
        RowLayout {
            anchors.fill: parent
            IconButton {
                visible: Router.canPop
                Accessible.name: qsTr("Back")
                iconName: "arrow_back"
                iconVariant: "round"
                iconSize: 24
                onClicked: Router.pop()
            }
            KavendumText {
                Layout.fillWidth: true
                Layout.leftMargin: Router.canPop ? 0 : 16
                text: qsTr("Library")
                font: Theme.titleLarge
            }
        }
    }
    GalleryView { anchors.fill: parent }
}
