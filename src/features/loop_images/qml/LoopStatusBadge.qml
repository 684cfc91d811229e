import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kavendum.Design

// An item's status on its card: a coloured pill, with a small spinner while it renders.
Rectangle {
    id: badge
    property string text
    property bool spinner: false

    implicitWidth: row.implicitWidth + 16
    implicitHeight: 22
    radius: 11
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5
        BusyIndicator {
            anchors.verticalCenter: parent.verticalCenter
            visible: badge.spinner
            running: visible
            implicitWidth: 12
            implicitHeight: 12
            padding: 0
            Material.accent: "white"
            Accessible.ignored: true
        }
        KavendumText {
            anchors.verticalCenter: parent.verticalCenter
            text: badge.text
            color: "white"
            font.pixelSize: 11
            font.weight: 700
        }
    }
}
