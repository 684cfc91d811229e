import QtQuick
import Kavendum.Design
import Kavendum.Splash

// The first screen: mark, name and tagline; leaves as soon as it has been drawn once.
Rectangle {
    color: Theme.pageBackground
    Column {
        anchors.centerIn: parent
        spacing: Theme.spacingLarge
        KavendumMark {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 72
        }
        KavendumText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Kavendum")
            font.pixelSize: 28
            font.weight: 700
        }
        KavendumText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Turn images into videos in seconds.")
            color: Theme.mutedText
            font.pixelSize: 16
        }
    }
    SplashGate { objectName: "splashGate" }
}
