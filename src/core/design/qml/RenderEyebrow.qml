import QtQuick

// The caption above render forms ("BATCH RENDER" unless a form names its own).
Row {
    id: eyebrow
    property string label: "BATCH RENDER"
    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: label
    KavendumIcon {
        anchors.verticalCenter: parent.verticalCenter
        name: "auto_awesome"
        variant: "round"
        size: 14
        color: Theme.accentViolet
    }
    KavendumText {
        anchors.verticalCenter: parent.verticalCenter
        text: eyebrow.label
        color: Theme.accentViolet
        font.pixelSize: 12
        font.weight: 800
        font.letterSpacing: 2
    }
}
