pragma ComponentBehavior: Bound
import QtQuick
import Kavendum.Design

// One bar per recent level, oldest on the left.
Item {
    id: meter
    property var barHeights: []
    property bool live: true

    implicitHeight: 64
    implicitWidth: 32 * 8
    Accessible.role: Accessible.Indicator
    Accessible.name: qsTr("Level meter")

    Repeater {
        model: meter.barHeights.length
        delegate: Rectangle {
            required property int index
            width: 4
            radius: 3
            x: meter.barHeights.length > 1 ? index * (meter.width - width) / (meter.barHeights.length - 1) : 0
            anchors.verticalCenter: parent.verticalCenter
            height: meter.barHeights[index]
            Behavior on height {
                NumberAnimation { duration: 120; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.0, 0.0, 0.58, 1.0, 1.0, 1.0] }
            }
            color: Qt.rgba(Theme.mutedText.r, Theme.mutedText.g, Theme.mutedText.b, 0.3)
            gradient: meter.live ? Theme.actionGradient : undefined
        }
    }
}
