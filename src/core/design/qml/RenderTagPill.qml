import QtQuick

// A small monospace tag ("optional", "each clip", "1080×1920").
Rectangle {
    id: pill
    property string label

    implicitWidth: text.implicitWidth + 20
    implicitHeight: text.implicitHeight + 8
    radius: Theme.radiusLarge
    color: Theme.deepFill
    border.width: 1
    border.color: Theme.hairline
    Accessible.role: Accessible.StaticText
    Accessible.name: label
    KavendumText {
        id: text
        anchors.centerIn: parent
        text: pill.label
        color: Theme.mutedText
        font.family: Theme.monoFontFamily
        font.pixelSize: 11
        font.weight: 600
    }
}
