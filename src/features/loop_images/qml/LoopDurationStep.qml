import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Kavendum.Design
import Kavendum.LoopImages

// Step 2: one length for every output video, set by typing, by a preset chip or by steps.
RenderStepCard {
    id: card
    required property LoopImagesViewModel viewModel

    stepNumber: "2"
    title: qsTr("Duration")
    tagLabel: "each clip"

    ColumnLayout {
        width: parent.width
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            KavendumText {
                objectName: "durationFigure"
                text: card.viewModel.durationText
                color: Theme.accentViolet
                font.pixelSize: 34
                font.weight: 800
            }
            Item { Layout.fillWidth: true }
            KavendumText { text: qsTr("type any duration"); color: Theme.mutedText; font.pixelSize: 12 }
        }

        SecondsInputField {
            Layout.fillWidth: true
            value: card.viewModel.durationSeconds
            minimum: 1
            label: qsTr("Duration")
            changeAction: seconds => card.viewModel.setDuration(seconds)
        }

        Flow {
            Layout.fillWidth: true
            spacing: Theme.spacingSmall
            Repeater {
                model: card.viewModel.durationPresets
                delegate: T.AbstractButton {
                    id: chip
                    required property var modelData
                    readonly property bool selected: modelData.seconds === card.viewModel.durationSeconds
                    text: modelData.label
                    horizontalPadding: 14
                    verticalPadding: 8
                    implicitWidth: chipRow.implicitWidth + 2 * horizontalPadding
                    implicitHeight: chipRow.implicitHeight + 2 * verticalPadding
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    Accessible.checkable: true
                    Accessible.checked: selected
                    onClicked: card.viewModel.setDuration(modelData.seconds)
                    background: Rectangle {
                        radius: Theme.radiusSmall
                        color: chip.selected ? Qt.rgba(0x8B / 255, 0x5C / 255, 0xF6 / 255, 0.22)
                                             : (chip.hovered ? Theme.raisedSurface : Theme.chip.background)
                        border.width: Theme.chip.borderWidth
                        border.color: chip.selected ? Theme.chip.selectedBackground : Theme.chip.borderColor
                    }
                    contentItem: Item {
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 6
                            KavendumIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: chip.selected
                                name: "check"
                                variant: "round"
                                size: 16
                                color: "white"
                            }
                            KavendumText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: chip.text
                                font.weight: 600
                                color: chip.selected ? "white" : Theme.chip.label
                            }
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            RoundButton {
                FocusRing {}
                text: "remove"
                font.family: "Material Icons Round"
                // Material upper-cases button text, which would spell the icon's name out.
                font.capitalization: Font.MixedCase
                font.pixelSize: 20
                Accessible.name: qsTr("Shorter")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Shorter")
                onClicked: card.viewModel.shorter()
            }
            KavendumText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: card.viewModel.durationText
                font.pixelSize: 18
                font.weight: 700
            }
            RoundButton {
                FocusRing {}
                text: "add"
                font.family: "Material Icons Round"
                // Material upper-cases button text, which would spell the icon's name out.
                font.capitalization: Font.MixedCase
                font.pixelSize: 20
                Accessible.name: qsTr("Longer")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Longer")
                onClicked: card.viewModel.longer()
            }
        }

        // Recreated whenever the duration changes, so it always shows the current value; not
        // while the user types in it, or every digit would end the edit.
        Loader {
            id: secondsFieldLoader
            property int seconds: card.viewModel.durationSeconds
            Layout.fillWidth: true
            onSecondsChanged: {
                if (item && item.editing)
                    return
                active = false
                active = true
            }
            sourceComponent: ColumnLayout {
                readonly property bool editing: secondsField.activeFocus
                spacing: Theme.spacingXSmall
                TextField {
                    id: secondsField
                    objectName: "secondsField"
                    Layout.fillWidth: true
                    // Set once: a binding would overwrite what is being typed.
                    Component.onCompleted: text = String(secondsFieldLoader.seconds)
                    validator: RegularExpressionValidator { regularExpression: SecondsInputRules.typing }
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    selectByMouse: true
                    rightPadding: suffixLabel.implicitWidth + 20
                    Accessible.name: qsTr("Seconds for each output")
                    onTextEdited: card.viewModel.typeDuration(text)
                    onAccepted: focus = false
                    // Leaving the field shows the value in force (a typed 0 reads 1).
                    onActiveFocusChanged: if (!activeFocus) text = String(secondsFieldLoader.seconds)
                    KavendumText {
                        id: suffixLabel
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("seconds")
                        color: Theme.mutedText
                    }
                }
                KavendumText {
                    objectName: "secondsHint"
                    readonly property bool refused: secondsField.activeFocus && SecondsInputRules.refuses(secondsField.text)
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: refused ? SecondsInputRules.refusal : qsTr("Any positive duration for each output")
                    color: refused ? Theme.error : Theme.mutedText
                    font.pixelSize: 11
                }
            }
        }
    }
}
