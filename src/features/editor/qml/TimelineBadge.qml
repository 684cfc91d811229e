import QtQuick
import Kavendum.Design

// An item's position number in a small gradient circle.
Rectangle {
    property int number: 1
    width: 22
    height: 22
    radius: 11
    gradient: Theme.actionGradient
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Position %1").arg(number)
    KavendumText {
        anchors.centerIn: parent
        text: String(parent.number)
        color: "white"
        font.pixelSize: 11
        font.weight: 800
    }
}
