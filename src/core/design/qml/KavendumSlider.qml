import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The app's slider: the theme's track (5 high, violet over a faint violet), a violet thumb that
// grows while pressed and a focus ring when reached by Tab.
Slider {
    id: control
    Material.accent: Theme.slider.activeTrack

    background: Item {
        x: control.leftPadding
        y: control.topPadding + control.availableHeight / 2 - height / 2
        implicitWidth: 200
        implicitHeight: Theme.slider.trackHeight
        width: control.availableWidth
        height: Theme.slider.trackHeight
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Theme.slider.inactiveTrack
        }
        Rectangle {
            width: control.visualPosition * parent.width
            height: parent.height
            radius: height / 2
            color: Theme.slider.activeTrack
            opacity: control.enabled ? 1 : 0.4
        }
    }
    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + control.availableHeight / 2 - height / 2
        implicitWidth: 20
        implicitHeight: 20
        radius: width / 2
        color: Theme.slider.thumb
        opacity: control.enabled ? 1 : 0.4
        scale: control.pressed ? 1.15 : 1
        border.width: control.visualFocus ? 3 : 0
        border.color: "white"
        Behavior on scale { NumberAnimation { duration: 100 } }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width + 20
            height: width
            radius: width / 2
            color: Theme.slider.overlay
            visible: control.pressed || control.hovered
            z: -1
        }
    }
}
