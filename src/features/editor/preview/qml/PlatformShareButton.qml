import QtQuick
import Qt5Compat.GraphicalEffects
import Kavendum.Design

// One entry of the "Share to" row: a rounded dark square with a brand glyph (or an icon) and
// the label below. Every entry runs the same share action.
Item {
    id: entry
    property string label
    // A brand glyph file, or empty to use `iconName`.
    property string glyph
    property string iconName
    property color tint: "white"
    signal activated()

    implicitWidth: 60
    implicitHeight: tile.height + 6 + caption.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: if (entry.enabled) entry.activated()

    Rectangle {
        id: tile
        width: 52
        height: 52
        radius: Theme.radiusLarge
        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.raisedSurface
        border.width: 1
        border.color: Theme.hairline
        opacity: entry.enabled ? 1 : 0.5

        Image {
            id: glyphImage
            anchors.centerIn: parent
            width: 24
            height: 24
            sourceSize: Qt.size(48, 48)
            source: entry.glyph
            visible: false
        }
        ColorOverlay {
            anchors.fill: glyphImage
            source: glyphImage
            color: entry.tint
            visible: entry.glyph.length > 0
        }
        KavendumIcon {
            anchors.centerIn: parent
            visible: entry.glyph.length === 0
            name: entry.iconName
            variant: "round"
            size: 24
            color: entry.tint
        }
        MouseArea {
            anchors.fill: parent
            enabled: entry.enabled
            onClicked: entry.activated()
        }
    }
    KavendumText {
        id: caption
        anchors.top: tile.bottom
        anchors.topMargin: 6
        anchors.horizontalCenter: parent.horizontalCenter
        text: entry.label
        color: Theme.mutedText
        font: Theme.labelMedium
    }
}
