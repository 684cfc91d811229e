import QtQuick
import Qt5Compat.GraphicalEffects

// A window's background that glass cards above it frost. It draws its picture (its children) and
// keeps one blurred copy of it (sigma 12), drawn only into the cards that sample it: the blur runs
// once for the whole window, not once per card.
Item {
    id: background
    default property alias picture: drawing.data
    readonly property Item glassBackdrop: shared

    Item {
        id: drawing
        anchors.fill: parent
    }
    GaussianBlur {
        id: blurred
        anchors.fill: parent
        source: drawing
        deviation: 12
        radius: 24
        samples: 49
        cached: true
        visible: false
    }
    // The blurred copy as one texture: redrawn only when the background changes.
    ShaderEffectSource {
        id: shared
        objectName: "glassBackdrop"
        anchors.fill: parent
        sourceItem: blurred
        visible: false
    }
}
