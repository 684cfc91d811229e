import QtQuick
import QtQuick.Controls
import Kavendum.Design

// One picked image: an image icon, its file name and a remove button.
Item {
    id: row
    required property string name
    // A cancel stopped the last batch before this image.
    property bool notDone: false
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
        anchors.right: notDoneBadge.visible ? notDoneBadge.left : remove.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
    }
    Rectangle {
        id: notDoneBadge
        objectName: "notDoneBadge"
        visible: row.notDone
        anchors.right: remove.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: badgeText.implicitWidth + 16
        implicitHeight: 22
        radius: 11
        color: "#FFB45309"
        Accessible.role: Accessible.StaticText
        Accessible.name: badgeText.text
        KavendumText {
            id: badgeText
            anchors.centerIn: parent
            text: qsTr("Not done")
            color: "white"
            font.pixelSize: 11
            font.weight: 700
        }
    }
    IconButton {
        id: remove
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        iconName: "close"
        iconSize: 20
        iconColor: Theme.mutedText
        toolTip: qsTr("Remove")
        Accessible.name: qsTr("Remove %1").arg(row.name)
        onClicked: if (typeof row.removeAction === "function") row.removeAction()
    }
}
