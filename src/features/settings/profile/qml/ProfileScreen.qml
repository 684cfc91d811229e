import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Navigation
import Kavendum.Profile

// "/profile": the information view under an app bar titled "Info".
Page {
    id: screen
    objectName: "profileScreen"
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
                objectName: "appBarTitle"
                Layout.fillWidth: true
                Layout.leftMargin: Router.canPop ? 0 : 16
                text: qsTr("Info")
                font: Theme.titleLarge
            }
        }
    }
    ProfileView { anchors.fill: parent }
}
