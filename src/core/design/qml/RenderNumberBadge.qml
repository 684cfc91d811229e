import QtQuick

// A step number in a violet-tinted square.
Rectangle {
    id: badge
    property string number

    width: 28
    height: 28
    radius: Theme.radiusSmall
    color: Qt.rgba(0x8B / 255, 0x5C / 255, 0xF6 / 255, 0.18)
    border.width: 1
    border.color: Qt.rgba(0x8B / 255, 0x5C / 255, 0xF6 / 255, 0.5)
    Accessible.role: Accessible.StaticText
    Accessible.name: number
    KavendumText {
        anchors.centerIn: parent
        text: badge.number
        font.pixelSize: 13
        font.weight: 800
    }
}
