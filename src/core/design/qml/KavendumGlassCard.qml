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

    Item {
        id: frost
        objectName: "frost"
        anchors.fill: parent
        visible: card.frostSource !== null
        layer.enabled: visible
        layer.effect: OpacityMask {
            maskSource: Rectangle { width: frost.width; height: frost.height; radius: 16 }
        }
        // The shared copy is blurred already and is shown as it is.
        ShaderEffectSource {
            id: behind
            anchors.fill: parent
            visible: card.backdrop === null
            sourceItem: card.frostSource
            sourceRect: card.frostRect
        }
        GaussianBlur {
            anchors.fill: parent
            visible: card.backdrop !== null
            source: behind
            deviation: 12
            radius: 24
            samples: 49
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
            radius: 16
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
