import QtQuick
import QtQuick.Layouts
import Kavendum.Design

// A label above a horizontally scrolling row of style chips.
ColumnLayout {
    id: picker
    property string label
    // [{label, icon, selected}]
    property var options: []
    property var chooseAction: null

    spacing: Theme.spacingSmall
    KavendumText { text: picker.label; color: Theme.mutedText; font.weight: 600; font.pixelSize: 13 }
    ListView {
        Layout.fillWidth: true
        Layout.preferredHeight: 36
        orientation: ListView.Horizontal
        spacing: Theme.spacingSmall
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: picker.options
        delegate: StyleChip {
            required property int index
            required property var modelData
            text: modelData.label
            iconName: modelData.icon
            selected: modelData.selected
            onClicked: picker.chooseAction(index)
        }
    }
}
