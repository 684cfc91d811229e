import QtQuick
import Qt5Compat.GraphicalEffects

// One outer shadow around a rounded rectangle of the parent's size, grown by `grow` pixels
// (the shadow's spread).
RectangularGlow {
    property real blur: 16
    property real grow: 1
    property real radius: 16

    x: -grow
    y: -grow
    width: parent.width + 2 * grow
    height: parent.height + 2 * grow
    glowRadius: blur / 2
    spread: 0.2
    cornerRadius: radius + grow + glowRadius
}
