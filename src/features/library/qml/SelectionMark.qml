import QtQuick
import Kavendum.Design

// A small round mark with a white ring: light violet with a check when selected, otherwise dark
// with an empty circle inside.
Rectangle {
    property bool selected: false
    width: 24
    height: 24
    radius: Theme.radiusMedium
    border.width: 2
    border.color: "white"
    color: selected ? "#C4B5FD" : "#66000000"
    KavendumIcon {
        anchors.centerIn: parent
        name: parent.selected ? "check" : "radio_button_unchecked"
        variant: "round"
        size: parent.selected ? 16 : 14
        color: parent.selected ? "#2A1747" : "#CCFFFFFF"
    }
}
