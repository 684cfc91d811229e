import QtQuick
import Kavendum.Design

// Stands in for a tab whose feature has not provided its view yet.
Rectangle {
    id: placeholder
    property string title
    Accessible.name: title
    color: "transparent"
    Column {
        anchors.centerIn: parent
        spacing: Theme.spacingSmall
        KavendumText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: placeholder.title
            font.pixelSize: 24
            font.weight: 600
        }
        KavendumText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Coming soon")
            color: Theme.mutedText
        }
    }
}
