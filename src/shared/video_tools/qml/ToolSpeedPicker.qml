import QtQuick
import QtQuick.Layouts
import Kavendum.Design

// Speed: the four presets as chips, and a slider for the quarter steps between them.
ColumnLayout {
    id: picker
    property real speed: 1
    property string speedText: "1x"
    // Called with the new speed (1 to 4).
    property var changeAction: null

    spacing: Theme.spacingSmall

    RowLayout {
        Layout.fillWidth: true
        KavendumText { text: qsTr("Speed"); font.weight: 600 }
        Item { Layout.fillWidth: true }
        KavendumText { objectName: "speedValue"; text: picker.speedText; color: Theme.secondary; font.weight: 600 }
    }
    RenderPillSegmented {
        Layout.fillWidth: true
        options: ["1x", "2x", "3x", "4x"]
        // A speed between the presets marks none of them.
        selectedIndex: Number.isInteger(picker.speed) ? picker.speed - 1 : -1
        changeAction: index => picker.changeAction(index + 1)
    }
    KavendumSlider {
        objectName: "speedSlider"
        Layout.fillWidth: true
        from: 1
        to: 4
        stepSize: 0.25
        snapMode: KavendumSlider.SnapAlways
        value: picker.speed
        Accessible.name: qsTr("Speed %1").arg(picker.speedText)
        onMoved: picker.changeAction(value)
    }
}
