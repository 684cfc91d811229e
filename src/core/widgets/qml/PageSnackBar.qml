import QtQuick
import QtQuick.Controls
import Kavendum.Design

// A page's floating message, the one snack bar of every page and tool. A new message replaces
// the shown one. Without an action it goes after the standard time; with one ("Settings") it
// stays until dismissed or acted on. `hidden` tells a queue of messages to show its next one.
Rectangle {
    id: snack
    objectName: "pageSnackBar"
    property string message
    property string actionLabel
    property int showMs: 4000
    signal actionTriggered()
    signal hidden()

    function show(text, withAction, label) {
        message = text
        actionLabel = withAction ? (label || "Settings") : ""
        opacity = 1
        if (withAction)
            hideTimer.stop()
        else
            hideTimer.restart()
    }
    function dismiss() { opacity = 0; hideTimer.stop(); hidden() }

    visible: opacity > 0
    opacity: 0
    radius: Theme.radiusMedium
    color: Theme.scheme.inverseSurface
    implicitHeight: Math.max(label.implicitHeight + 28, 48)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message
    Behavior on opacity { NumberAnimation { duration: 150 } }

    KavendumText {
        id: label
        text: snack.message
        color: Theme.scheme.contentOnInverseSurface
        wrapMode: Text.Wrap
        anchors.left: parent.left
        anchors.right: actionButton.visible ? actionButton.left : dismissButton.left
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 16
        anchors.rightMargin: 8
    }
    Button {
        FocusRing {}
        id: actionButton
        objectName: "snackActionButton"
        visible: snack.actionLabel.length > 0
        flat: true
        text: snack.actionLabel
        Accessible.name: text
        anchors.right: dismissButton.left
        anchors.verticalCenter: parent.verticalCenter
        contentItem: KavendumText {
            text: actionButton.text
            color: Theme.scheme.inversePrimary
            font: Theme.labelMedium
        }
        onClicked: { snack.dismiss(); snack.actionTriggered() }
    }
    IconButton {
        id: dismissButton
        visible: snack.actionLabel.length > 0
        width: visible ? implicitWidth : 8
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        Accessible.name: qsTr("Dismiss")
        iconName: "close"
        iconVariant: "round"
        iconSize: 18
        iconColor: Theme.scheme.contentOnInverseSurface
        onClicked: snack.dismiss()
    }
    Timer {
        id: hideTimer
        interval: snack.showMs
        onTriggered: { snack.opacity = 0; snack.hidden() }
    }
}
