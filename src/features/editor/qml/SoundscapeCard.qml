import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Editor

// Step 2 of the workspace: the optional soundtrack.
RenderStepCard {
    id: card
    signal pickAudioRequested()

    FileDropArea {
        target: card
        radius: Theme.radiusXLarge
        hint: qsTr("Drop an audio file")
        dropAction: () => EditorProject.pickAudio()
    }
    readonly property bool hasAudio: EditorProject.state.hasAudio

    stepNumber: "2"
    title: qsTr("Soundscape")
    tagLabel: "optional"

    Rectangle {
        width: parent.width
        height: 64
        radius: Theme.radiusMediumLarge
        color: Theme.deepFill
        border.width: 1
        border.color: Theme.hairline

        RowLayout {
            anchors.fill: parent
            anchors.margins: Theme.spacingMedium
            spacing: Theme.spacingMedium
            KavendumIcon { name: "music_note"; variant: "round"; size: 24; color: Theme.primary }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                KavendumText {
                    objectName: "audioTitle"
                    text: card.hasAudio ? "Audio Attached" : "Optional Audio"
                    font.weight: 700
                }
                KavendumText {
                    objectName: "audioLine"
                    Layout.fillWidth: true
                    text: card.hasAudio ? EditorProject.attachedAudioLine : "MP3, M4A, AAC, or WAV"
                    color: Theme.mutedText
                    font.pixelSize: 12
                    elide: Text.ElideMiddle
                }
            }
            RoundButton {
                FocusRing {}
                readonly property string tip: card.hasAudio ? "Remove audio" : "Add audio"
                flat: true
                text: card.hasAudio ? "close" : "add"
                font.family: "Material Icons Round"
                font.capitalization: Font.MixedCase
                font.pixelSize: 20
                Accessible.name: tip
                ToolTip.visible: hovered
                ToolTip.text: tip
                onClicked: card.hasAudio ? EditorProject.removeAudio() : card.pickAudioRequested()
            }
        }
    }
}
