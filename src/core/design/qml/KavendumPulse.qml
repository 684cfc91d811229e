import QtQuick

// A repeating 0 -> 1 -> 0 value, eased in and out; content binds to `value`.
// Each pulse owns its animation, which stops when the pulse goes away.
Item {
    id: pulse
    property int period: Theme.pulsePeriodMs
    property bool running: true
    property real value: 0

    SequentialAnimation on value {
        running: pulse.running
        loops: Animation.Infinite
        NumberAnimation {
            from: 0; to: 1; duration: pulse.period
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.42, 0.0, 0.58, 1.0, 1.0, 1.0]
        }
        NumberAnimation {
            from: 1; to: 0; duration: pulse.period
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.42, 0.0, 0.58, 1.0, 1.0, 1.0]
        }
    }
}
