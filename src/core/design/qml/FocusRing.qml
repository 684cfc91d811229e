import QtQuick

// The ring a control shows when it was reached from the keyboard (Tab), just outside its edge.
// Put it inside the control; mouse and touch never show it.
Rectangle {
    objectName: "focusRing"
    property Item control: parent
    property real controlRadius: 12

    anchors.fill: parent
    anchors.margins: -3
    radius: controlRadius + 3
    color: "transparent"
    border.width: 2
    border.color: "#C4B5FD"
    visible: control !== null && control.visualFocus === true
    z: 100
}
