import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Material.impl
import Qt5Compat.GraphicalEffects

// A frosted card. When `backdrop` is given, the part of it behind the card is blurred
// (sigma 12) under the translucent fill. With a tap action it ripples and runs it.
Item {
    id: card
    property real padding: 16
    property var tapAction: null
    property bool selected: false
    property Item backdrop: null
    property string accessibleName
    default property alias content: inner.data
    readonly property bool tappable: typeof tapAction === "function"
    readonly property real borderWidth: selected ? 2 : 1
    readonly property color borderColor: selected ? Theme.primary : Theme.hairline

    implicitWidth: inner.childrenRect.width + 2 * padding
    implicitHeight: inner.childrenRect.height + 2 * padding

    Item {
        id: frost
        anchors.fill: parent
        visible: card.backdrop !== null
        layer.enabled: visible
        layer.effect: OpacityMask {
            maskSource: Rectangle { width: frost.width; height: frost.height; radius: 16 }
        }
        ShaderEffectSource {
            id: behind
            anchors.fill: parent
            visible: false
            sourceItem: card.backdrop
            sourceRect: card.backdrop ? card.mapToItem(card.backdrop, 0, 0, card.width, card.height) : Qt.rect(0, 0, 0, 0)
        }
        GaussianBlur {
            anchors.fill: parent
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
