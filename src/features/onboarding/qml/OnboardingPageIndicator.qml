import QtQuick
import Kavendum.Design

// Short rounded bars, one per page; the current one wider and filled with the action gradient.
Row {
    id: indicator
    property int count: 0
    property int current: 0
    property int animationMs: 240

    spacing: Theme.spacingSmall
    Accessible.role: Accessible.Indicator
    Accessible.name: "Page " + (current + 1) + " of " + count

    Repeater {
        model: indicator.count
        delegate: Item {
            id: bar
            required property int index
            readonly property bool active: index === indicator.current
            objectName: "pageBar:" + index
            width: active ? 28 : 8
            height: 8
            Behavior on width { NumberAnimation { duration: indicator.animationMs; easing.type: Easing.OutCubic } }

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: Theme.scheme.surfaceContainerHighest
                border.width: 1
                border.color: Theme.hairline
            }
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                gradient: Theme.actionGradient
                opacity: bar.active ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: indicator.animationMs } }
            }
        }
    }
}
