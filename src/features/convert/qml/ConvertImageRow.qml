import QtQuick
import QtQuick.Controls
import Kavendum.Design

// One picked image: an image icon, its file name and a remove button.
Item {
    id: row
    required property string name
    property var removeAction: null

    implicitHeight: 48
    implicitWidth: 320

    KavendumIcon {
        id: icon
        name: "image"
        size: 22
        color: Theme.mutedText
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
    }
    KavendumText {
        text: row.name
        elide: Text.ElideRight
        maximumLineCount: 1
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: remove.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
    }
    ToolButton {
        id: remove
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        contentItem: KavendumIcon { name: "close"; size: 20; color: Theme.mutedText }
        ToolTip.visible: hovered
        ToolTip.text: "Remove"
        Accessible.name: "Remove " + row.name
        onClicked: if (typeof row.removeAction === "function") row.removeAction()
    }
}
