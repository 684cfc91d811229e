import QtQuick
import Qt5Compat.GraphicalEffects
import Kavendum.Design

// A window's background that glass cards above it frost. It draws its picture (its children) and
// keeps one blurred copy of it (sigma 12), drawn only into the cards that sample it: the blur runs
// once for the whole window, not once per card.
Item {
    id: background
    default property alias picture: drawing.data
    // Blurring a whole window is the costliest draw on a software renderer: the frost waits until
    // the window has shown a frame, so the first screen does not wait for it.
    property bool frosted: false
    readonly property Item glassBackdrop: frosted ? shared : null

    FrameShownWatcher {
        window: background.frosted ? null : background.Window.window
        onFrameShown: frostTimer.start()
    }
    Timer {
        id: frostTimer
        interval: 100
        onTriggered: background.frosted = true
    }

    Item {
        id: drawing
        anchors.fill: parent
    }
    // Made once frosted: a blur builds its shaders when it is created.
    Loader {
        id: blurred
        anchors.fill: parent
        active: background.frosted
        visible: false
        sourceComponent: GaussianBlur {
            source: drawing
            deviation: 12
            radius: 24
            samples: 49
            cached: true
        }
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
