import QtQuick
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Editor

// "Style & effects": the effect and transition pickers.
KavendumGlassCard {
    id: card
    implicitHeight: column.implicitHeight + 2 * padding

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 14
        KavendumText { text: qsTr("Style & effects"); font.pixelSize: 16; font.weight: 700 }
        StylePickerRow {
            objectName: "effectRow"
            Layout.fillWidth: true
            label: qsTr("Effect")
            options: EditorProject.effects
            chooseAction: index => EditorProject.chooseEffect(index)
        }
        StylePickerRow {
            objectName: "transitionRow"
            Layout.fillWidth: true
            label: qsTr("Transition")
            options: EditorProject.transitions
            chooseAction: index => EditorProject.chooseTransition(index)
        }
    }
}
