import QtQuick
import QtQuick.Templates as T
import Kavendum.Design

// A full-width single-choice segmented selector: an outlined pill whose chosen segment is
// filled and ticked. A tap reports the index; the selection itself is the caller's.
Rectangle {
    id: selector
    property var options: []
    property int selectedIndex: 0
    property var changeAction: null

    implicitHeight: 44
    implicitWidth: 320
    radius: Theme.segmentedButton.radius
    color: "transparent"
    border.width: 1
    border.color: Theme.checkBorder
    clip: true

    Row {
        anchors.fill: parent
        Repeater {
            id: segments
            model: selector.options
            delegate: T.AbstractButton {
                id: segment
                required property int index
                required property var modelData
                readonly property bool selected: index === selector.selectedIndex

                width: selector.width / Math.max(1, segments.count)
                height: selector.height
                text: String(modelData)
                hoverEnabled: true
                Accessible.role: Accessible.RadioButton
                Accessible.name: text
                Accessible.checkable: true
                Accessible.checked: selected
                onClicked: if (typeof selector.changeAction === "function") selector.changeAction(index)

                background: Rectangle {
                    color: segment.selected ? Theme.accentViolet
                                            : segment.hovered ? Theme.hairlineFaint : "transparent"
                    Behavior on color { ColorAnimation { duration: Theme.surfaceAnimationMs } }
                    Rectangle {
                        visible: segment.index > 0
                        width: 1
                        height: parent.height
                        color: Theme.checkBorder
                    }
                }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 6
                        KavendumIcon {
                            visible: segment.selected
                            name: "check"
                            variant: "round"
                            size: 18
                            color: "white"
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        KavendumText {
                            text: segment.text
                            font.weight: 600
                            color: segment.selected ? "white" : Theme.bodyText
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
        }
    }
}
