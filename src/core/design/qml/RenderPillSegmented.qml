import QtQuick
import QtQuick.Templates as T

// Equal-width segment chips. A tap reports the chip's index through `changeAction`; the
// selection itself is the caller's. An index outside the list marks nothing.
Item {
    id: segmented
    property var options: []
    property int selectedIndex: -1
    property var changeAction: null

    implicitHeight: 44
    implicitWidth: 320

    Row {
        id: row
        anchors.fill: parent
        spacing: Theme.spacingSmall
        Repeater {
            id: chips
            model: segmented.options
            delegate: T.AbstractButton {
                FocusRing { controlRadius: 10 }
                id: chip
                required property int index
                required property var modelData
                readonly property bool selected: index === segmented.selectedIndex

                width: (row.width - row.spacing * (chips.count - 1)) / Math.max(1, chips.count)
                height: 44
                text: String(modelData)
                hoverEnabled: true
                checkable: false
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.checkable: true
                Accessible.checked: selected
                onClicked: if (typeof segmented.changeAction === "function") segmented.changeAction(index)
                background: Rectangle {
                    radius: Theme.radiusSmall
                    color: chip.selected ? Theme.accentViolet : Theme.raisedSurface
                    border.width: 1
                    border.color: chip.selected ? Theme.accentViolet : Theme.hairline
                    Behavior on color { ColorAnimation { duration: Theme.surfaceAnimationMs } }
                }
                contentItem: KavendumText {
                    text: chip.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.weight: 700
                    color: chip.selected ? "white" : Theme.mutedText
                }
            }
        }
    }
}
