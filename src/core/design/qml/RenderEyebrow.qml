import QtQuick

// The "BATCH RENDER" caption above render forms.
Row {
    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: "BATCH RENDER"
    KavendumIcon {
        anchors.verticalCenter: parent.verticalCenter
        name: "auto_awesome"
        variant: "round"
        size: 14
        color: Theme.accentViolet
    }
    KavendumText {
        anchors.verticalCenter: parent.verticalCenter
        text: "BATCH RENDER"
        color: Theme.accentViolet
        font.pixelSize: 12
        font.weight: 800
        font.letterSpacing: 2
    }
}
