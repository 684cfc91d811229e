import QtQuick
// Imported for its shader resource below.
import Qt5Compat.GraphicalEffects

// One outer shadow around a rounded rectangle of the parent's size, grown by `grow` pixels
// (the shadow's spread). It is the graphical effects' rectangular glow (spread 0.2, corner radius
// radius + grow + glow radius) drawn by its own shader directly: the same pixels without the
// effect's wrapper item, cache layer and script bindings, which every pulsing glow would
// otherwise build and re-evaluate each frame.
ShaderEffect {
    property real blur: 16
    property real grow: 1
    property real radius: 16
    property color color: "white"

    readonly property real glowRadius: blur / 2
    // The rounded rectangle that glows.
    readonly property real boxWidth: parent.width + 2 * grow
    readonly property real boxHeight: parent.height + 2 * grow
    // The shader's inputs.
    readonly property real cornerRadius: Math.max(0, Math.min(radius + grow + glowRadius,
                                                              Math.min(boxWidth, boxHeight) / 2 + glowRadius))
    readonly property real inverseSpread: 0.8
    readonly property real relativeSizeX: (inverseSpread * inverseSpread * glowRadius + cornerRadius * 2) / width
    readonly property real relativeSizeY: relativeSizeX * (width / height)
    readonly property real spread: 0.1

    x: -grow - glowRadius - cornerRadius
    y: -grow - glowRadius - cornerRadius
    width: boxWidth + 2 * (glowRadius + cornerRadius)
    height: boxHeight + 2 * (glowRadius + cornerRadius)
    fragmentShader: "qrc:/qt-project.org/imports/Qt5Compat/GraphicalEffects/shaders_ng/rectangularglow.frag.qsb"
}
