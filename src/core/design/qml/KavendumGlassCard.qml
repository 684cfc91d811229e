import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material.impl
import Qt5Compat.GraphicalEffects
import Kavendum.Design

// A frosted card: what lies behind it, blurred with sigma 12, under the translucent fill. That is
// the window background's shared blurred copy, offered by the frame around the card, or a
// `backdrop` item given here (blurred by the card itself). With a tap action it ripples and runs it.
Item {
    id: card
    property real padding: 16
    property var tapAction: null
    property bool selected: false
    property Item backdrop: null
    // A card that no frame around it offers a copy to (one in a popup) stays unfrosted.
    property Item sharedBackdrop: null
    readonly property Item frostSource: backdrop !== null ? backdrop : sharedBackdrop
    // Where the card lies on what it frosts; kept up with scrolling frame by frame.
    property rect frostRect: Qt.rect(0, 0, 0, 0)
    property string accessibleName
    default property alias content: inner.data
    readonly property bool tappable: typeof tapAction === "function"
    readonly property real borderWidth: selected ? 2 : 1
    readonly property color borderColor: selected ? Theme.primary : Theme.hairline

    implicitWidth: inner.childrenRect.width + 2 * padding
    implicitHeight: inner.childrenRect.height + 2 * padding

    function findSharedBackdrop() {
        const found = GlassBackdrop.around(card)
        if (found !== card.sharedBackdrop)
            card.sharedBackdrop = found
    }
    function placeFrost() {
        if (card.frostSource === null) return
        const r = card.mapToItem(card.frostSource, 0, 0, card.width, card.height)
        if (r.x !== frostRect.x || r.y !== frostRect.y || r.width !== frostRect.width || r.height !== frostRect.height)
            frostRect = r
    }
    Component.onCompleted: { findSharedBackdrop(); placeFrost() }
    onFrostSourceChanged: placeFrost()
    // Frame by frame, as frames move between layouts and pages scroll; only what changed is set.
    Connections {
        target: card.visible ? card.Window.window : null
        function onAfterAnimating() {
            card.findSharedBackdrop()
            card.placeFrost()
        }
    }

    // The shared copy is blurred already: the part of it under the card is drawn as it is, straight
    // from its one texture. Two clipped bands cover all but the corners, which alone are masked
    // round, so a moving card costs a few small pieces a frame rather than a card-sized layer.
    component SharedFrostPiece: Item {
        clip: true
        ShaderEffect {
            readonly property var source: card.sharedBackdrop
            x: -card.frostRect.x - parent.x
            y: -card.frostRect.y - parent.y
            width: card.sharedBackdrop ? card.sharedBackdrop.width : 0
            height: card.sharedBackdrop ? card.sharedBackdrop.height : 0
        }
    }
    component SharedFrostCorner: SharedFrostPiece {
        id: corner
        width: card.frostRadius
        height: card.frostRadius
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Item {
                width: corner.width
                height: corner.height
                Rectangle {
                    x: corner.x > 0 ? -corner.width : 0
                    y: corner.y > 0 ? -corner.height : 0
                    width: 2 * corner.width
                    height: 2 * corner.height
                    radius: corner.width
                }
            }
        }
    }
    readonly property real frostRadius: 16
    // Made once there is a copy to show: before, the pieces and their corner masks would only cost.
    Loader {
        objectName: "frost"
        anchors.fill: parent
        active: card.backdrop === null && card.sharedBackdrop !== null
        sourceComponent: Item {
            SharedFrostPiece { x: 0; y: card.frostRadius; width: card.width; height: card.height - 2 * card.frostRadius }
            SharedFrostPiece { x: card.frostRadius; y: 0; width: card.width - 2 * card.frostRadius; height: card.height }
            SharedFrostCorner { x: 0; y: 0 }
            SharedFrostCorner { x: card.width - card.frostRadius; y: 0 }
            SharedFrostCorner { x: 0; y: card.height - card.frostRadius }
            SharedFrostCorner { x: card.width - card.frostRadius; y: card.height - card.frostRadius }
        }
    }

    // A given backdrop is blurred here, for this card alone. Made only then: a blur builds its
    // shaders when it is created, which most cards would pay for nothing.
    Loader {
        anchors.fill: parent
        active: card.backdrop !== null
        sourceComponent: Item {
            id: givenFrost
            layer.enabled: true
            layer.effect: OpacityMask {
                maskSource: Rectangle { width: givenFrost.width; height: givenFrost.height; radius: card.frostRadius }
            }
            ShaderEffectSource {
                id: behind
                anchors.fill: parent
                visible: false
                sourceItem: card.backdrop
                sourceRect: card.backdrop !== null ? card.frostRect : Qt.rect(0, 0, 0, 0)
            }
            GaussianBlur {
                anchors.fill: parent
                source: behind
                deviation: 12
                radius: 24
                samples: 49
            }
        }
    }

    T.AbstractButton {
        FocusRing {}
        id: surface
        anchors.fill: parent
        enabled: card.tappable
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: card.accessibleName
        Accessible.ignored: !card.tappable
        onClicked: if (card.tappable) card.tapAction()
        background: Rectangle {
            radius: Theme.radiusLarge
            color: Theme.glassCardFill
            border.width: card.borderWidth
            border.color: card.borderColor
            Behavior on border.color { ColorAnimation { duration: Theme.surfaceAnimationMs } }
            Ripple {
                anchors.fill: parent
                clipRadius: 16
                pressed: surface.pressed
                anchor: surface
                active: surface.enabled && (surface.down || surface.visualFocus || surface.hovered)
                color: "#22FFFFFF"
            }
        }
    }
    Item {
        id: inner
        anchors.fill: parent
        anchors.margins: card.padding
    }
}
