import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Editor

// Step 3 of the workspace: format, resize, quality and the project's total duration.
RenderStepCard {
    id: card
    stepNumber: "3"
    title: qsTr("Presets")

    component PresetTile: RenderSelectTile {
        required property int row
        readonly property var preset: EditorProject.presets[row]
        title: preset.label
        subtitle: preset.aspectLabel
        selected: preset.selected
        tapAction: () => EditorProject.choosePreset(row)
    }

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacingMedium

        // The grid places only tiles declared in it (not a Repeater's), and the table has a
        // fixed five rows.
        RenderTileGrid {
            id: grid
            objectName: "presetGrid"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            PresetTile { row: 0 }
            PresetTile { row: 1 }
            PresetTile { row: 2 }
            PresetTile { row: 3 }
            PresetTile { row: 4 }
        }

        KavendumText { text: qsTr("Resize"); font.weight: 700; color: Theme.mutedText }
        RenderPillSegmented {
            Layout.fillWidth: true
            options: ["Fit", "Fill"]
            selectedIndex: EditorProject.state.fillFrame ? 1 : 0
            changeAction: index => EditorProject.setFillFrame(index === 1)
        }

        KavendumText { text: qsTr("Quality"); font.weight: 700; color: Theme.mutedText }
        RenderPillSegmented {
            Layout.fillWidth: true
            options: EditorProject.qualityLabels
            selectedIndex: EditorProject.qualityIndex
            changeAction: index => EditorProject.chooseQuality(index)
        }
        KavendumText {
            objectName: "outputLine"
            Layout.fillWidth: true
            text: EditorProject.outputLine
            color: Theme.mutedText
            font.family: Theme.monoFontFamily
            font.pixelSize: 12
            elide: Text.ElideRight
        }

        KavendumText { objectName: "durationTitle"; text: EditorProject.durationTitle; font.weight: 700; color: Theme.mutedText }
        KavendumText {
            Layout.fillWidth: true
            visible: text.length > 0
            text: EditorProject.durationNote
            color: Theme.mutedText
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spacingSmall
            Repeater {
                model: EditorProject.durationChoices
                delegate: DurationChip {
                    required property var modelData
                    compact: true
                    text: modelData.label
                    selected: modelData.selected
                    onClicked: EditorProject.setDuration(modelData.seconds)
                }
            }
        }
        SecondsInputField {
            Layout.fillWidth: true
            value: EditorProject.state.totalDurationSeconds
            minimum: 1
            label: qsTr("Duration")
            changeAction: seconds => EditorProject.setDuration(seconds)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            RoundButton {
                FocusRing {}
                text: "remove"
                font.family: "Material Icons Round"
                font.capitalization: Font.MixedCase
                font.pixelSize: 20
                Accessible.name: qsTr("Shorter")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Shorter")
                onClicked: EditorProject.shortenTotal()
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                TextField {
                    id: totalField
                    objectName: "totalSecondsField"
                    Layout.fillWidth: true
                    readonly property int total: EditorProject.state.totalDurationSeconds
                    // Follows the total only while nobody is typing in it: rewriting it mid-edit
                    // would cut "25" short at 2.
                    function refresh() {
                        if (!activeFocus)
                            text = String(total)
                    }
                    onTotalChanged: refresh()
                    onActiveFocusChanged: refresh()
                    Component.onCompleted: refresh()
                    validator: RegularExpressionValidator { regularExpression: SecondsInputRules.typing }
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    rightPadding: 28
                    Accessible.name: qsTr("Total seconds")
                    onTextEdited: {
                        const value = SecondsInputRules.reportedValue(text, 1)
                        if (value !== undefined) EditorProject.setDuration(value)
                    }
                    onAccepted: focus = false
                    KavendumText {
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("s")
                        color: Theme.mutedText
                    }
                }
                KavendumText {
                    objectName: "totalSecondsHint"
                    readonly property bool refused: totalField.activeFocus && SecondsInputRules.refuses(totalField.text)
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: refused ? SecondsInputRules.refusal : qsTr("Any positive duration")
                    color: refused ? Theme.error : Theme.mutedText
                    font.pixelSize: 11
                }
            }
            RoundButton {
                FocusRing {}
                text: "add"
                font.family: "Material Icons Round"
                font.capitalization: Font.MixedCase
                font.pixelSize: 20
                Accessible.name: qsTr("Longer")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Longer")
                onClicked: EditorProject.lengthenTotal()
            }
        }
    }
}
