import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Editor

// The modal bottom sheet that sets one item's play time and, for clips, its own volume.
// Every change is applied at once; closing in any way just closes.
Popup {
    id: sheet
    objectName: "clipDurationSheet"
    property int itemIndex: 0
    property bool isVideo: false
    readonly property alias model: sheetModel

    parent: Overlay.overlay
    modal: true
    dim: true
    // Takes the keys while open, so Escape closes it and Delete does not reach the timeline.
    focus: true
    // The style's light dim washes out the dark screens.
    Overlay.modal: Rectangle { color: "#B3000000" }
    width: parent ? Math.min(parent.width, 560) : 400
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    // A sheet that grows while open (the volume rows of a clip appear after a layout pass) is
    // pushed up to stay on screen, rather than cut to its old height.
    margins: 0
    padding: 20
    bottomPadding: 24 + (Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0)

    function openFor(index, item) {
        itemIndex = index
        isVideo = item.isVideo
        sheetModel.open(item.durationSeconds, item.volume)
        open()
    }

    ClipDurationSheetModel {
        id: sheetModel
        onSecondsApplied: seconds => EditorProject.setClipDuration(sheet.itemIndex, seconds)
        onVolumeApplied: volume => EditorProject.setClipVolume(sheet.itemIndex, volume)
    }

    background: Rectangle {
        color: Theme.cardSurface
        radius: Theme.radiusXXLarge
        border.width: 1
        border.color: Theme.hairline
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 24; color: parent.color }
    }

    contentItem: ColumnLayout {
        spacing: 14
        KavendumText {
            objectName: "sheetTitle"
            text: (sheet.isVideo ? "Video " : "Photo ") + (sheet.itemIndex + 1) + " duration"
            font.pixelSize: 20
            font.weight: 700
        }
        KavendumText {
            Layout.fillWidth: true
            text: qsTr("Set how long this clip plays in the final video.")
            color: Theme.mutedText
            wrapMode: Text.Wrap
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spacingSmall
            Repeater {
                model: sheetModel.choices
                delegate: DurationChip {
                    required property var modelData
                    text: modelData.label
                    selected: modelData.selected
                    onClicked: sheetModel.setSeconds(modelData.seconds)
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingMedium
            RoundButton {
                FocusRing {}
                text: "remove"
                font.family: "Material Icons Round"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                Accessible.name: qsTr("Shorter")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Shorter")
                onClicked: sheetModel.shorter()
            }
            TextField {
                id: field
                objectName: "secondsField"
                Layout.fillWidth: true
                horizontalAlignment: TextInput.AlignHCenter
                text: sheetModel.fieldText
                validator: RegularExpressionValidator { regularExpression: SecondsInputRules.typing }
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                font.pixelSize: 18
                font.weight: 700
                rightPadding: suffix.implicitWidth + 16
                Accessible.name: qsTr("Seconds")
                onTextEdited: sheetModel.editField(text)
                onAccepted: {
                    sheetModel.finishEditing()
                    focus = false
                }
                KavendumText {
                    id: suffix
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("seconds")
                    color: Theme.mutedText
                }
            }
            RoundButton {
                FocusRing {}
                text: "add"
                font.family: "Material Icons Round"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                Accessible.name: qsTr("Longer")
                ToolTip.visible: hovered
                ToolTip.text: qsTr("Longer")
                onClicked: sheetModel.longer()
            }
        }
        KavendumText {
            objectName: "secondsHint"
            Layout.fillWidth: true
            visible: SecondsInputRules.refuses(field.text)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: SecondsInputRules.refusal
            color: Theme.error
            font.pixelSize: 11
        }
        ColumnLayout {
            objectName: "volumeControls"
            Layout.fillWidth: true
            visible: sheet.isVideo
            spacing: 6
            RowLayout {
                spacing: 10
                RoundButton {
                    FocusRing {}
                    readonly property string tip: sheetModel.muted ? "Unmute" : "Mute"
                    text: sheetModel.muted ? "volume_off" : "volume_up"
                    font.family: "Material Icons Round"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 22
                    Accessible.name: tip
                    ToolTip.visible: hovered
                    ToolTip.text: tip
                    onClicked: sheetModel.toggleMute()
                }
                KavendumText {
                    objectName: "volumeLine"
                    text: sheetModel.volumeLine
                    font.weight: 600
                }
            }
            RowLayout {
                Layout.fillWidth: true
                KavendumSlider {
                    id: volumeSlider
                    Layout.fillWidth: true
                    from: 0
                    to: 1
                    stepSize: 0.05
                    snapMode: Slider.SnapAlways
                    value: sheetModel.volume
                    Accessible.name: qsTr("Volume")
                    onMoved: sheetModel.setVolume(value)
                }
                KavendumText {
                    text: sheetModel.volumePercent
                    color: Theme.mutedText
                    Layout.preferredWidth: 48
                }
            }
            KavendumText {
                Layout.fillWidth: true
                text: qsTr("Controls this video clip\u2019s own sound in the export.")
                color: Theme.mutedText
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
        }
        KavendumPrimaryButton {
            Layout.fillWidth: true
            text: qsTr("Done")
            iconName: "check"
            pressAction: () => sheet.close()
        }
    }
}
