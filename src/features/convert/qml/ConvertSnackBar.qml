import QtQuick
import Kavendum.Design

// A floating message at the bottom of the page that fades away after a few seconds.
Rectangle {
    id: snack
    property string message
    property int showMs: 4000

    function show(text) {
        message = text
        opacity = 1
        hideTimer.restart()
    }

    objectName: "convertSnackBar"
    visible: opacity > 0
    opacity: 0
    radius: 12
    color: Theme.bodyText
    implicitHeight: label.implicitHeight + 28
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message
    Behavior on opacity { NumberAnimation { duration: 150 } }

    KavendumText {
        id: label
        text: snack.message
        color: Theme.cardSurface
        wrapMode: Text.Wrap
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 16
    }
    Timer {
        id: hideTimer
        interval: snack.showMs
        onTriggered: snack.opacity = 0
    }
}
