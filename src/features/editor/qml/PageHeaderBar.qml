import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Kavendum.Design
import Kavendum.Navigation

// A narrow page's app bar: back, then the title (or the product name in the action gradient,
// centred), then optional trailing content.
ToolBar {
    id: bar
    property string title
    property bool brandTitle: false
    default property alias trailing: trailingRow.data

    Material.background: Theme.appBar.background
    Material.foreground: Theme.appBar.foreground
    implicitHeight: 56

    ToolButton {
        FocusRing {}
        id: back
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: "arrow_back"
        font.family: "Material Icons Round"
        font.capitalization: Font.MixedCase
        font.pixelSize: 24
        Accessible.name: qsTr("Back")
        onClicked: Router.pop()
    }
    KavendumText {
        anchors.left: back.right
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        visible: !bar.brandTitle
        text: bar.title
        font: Theme.titleLarge
    }
    Item {
        anchors.centerIn: parent
        visible: bar.brandTitle
        width: brand.implicitWidth
        height: brand.implicitHeight
        KavendumText {
            id: brand
            text: qsTr("Kavendum")
            font.pixelSize: 22
            font.weight: 800
            visible: false
        }
        LinearGradient {
            anchors.fill: parent
            source: brand
            start: Qt.point(0, 0)
            end: Qt.point(width, 0)
            gradient: Theme.actionGradient
        }
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTr("Kavendum")
    }
    Row {
        id: trailingRow
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
    }
}
