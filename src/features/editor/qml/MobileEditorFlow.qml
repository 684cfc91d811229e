import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Editor
import Kavendum.Navigation

// The narrow layout: one guided, scrolling column.
Flickable {
    id: flow
    objectName: "mobileEditorFlow"
    property var convertAction: null
    signal resetRequested()

    contentWidth: width
    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    FileDropArea {
        target: mobilePreviewCard
        radius: Theme.radiusXLarge
        hint: EditorProject.hasMedia ? "Drop to add more" : "Drop photos or videos"
        dropAction: () => EditorProject.hasMedia ? EditorProject.addMedia() : EditorProject.pickMedia()
    }

    ColumnLayout {
        id: column
        x: 16
        y: 20
        width: flow.width - 32
        spacing: Theme.spacingLarge

        // Studio header.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            RowLayout {
                spacing: 10
                KavendumMark { size: 36 }
                KavendumText { text: qsTr("Kavendum"); font.pixelSize: 26; font.weight: 800 }
            }
            KavendumText {
                Layout.fillWidth: true
                text: qsTr("Transform static memories into social videos in three simple steps.")
                color: Theme.mutedText
                wrapMode: Text.Wrap
            }
        }

        ProgressRail { Layout.alignment: Qt.AlignHCenter }

        Button {
            FocusRing {}
            font.capitalization: Font.MixedCase
            Layout.alignment: Qt.AlignRight
            visible: EditorProject.state.canReset
            flat: true
            text: qsTr("Start over")
            contentItem: Row {
                spacing: 6
                KavendumIcon { anchors.verticalCenter: parent.verticalCenter; name: "restart_alt"; variant: "round"; size: 18; color: Theme.primary }
                KavendumText { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Start over"); color: Theme.primary; font.weight: 600 }
            }
            Accessible.name: qsTr("Start over")
            onClicked: flow.resetRequested()
        }

        // Mobile preview panel.
        KavendumGlowCard {
            id: mobilePreviewCard
            Layout.fillWidth: true
            implicitHeight: previewColumn.implicitHeight + 2 * padding
            ColumnLayout {
                id: previewColumn
                width: parent.width
                spacing: Theme.spacingMedium
                PreviewHeader { Layout.fillWidth: true; showChange: true }
                PreviewFrame {
                    Layout.alignment: Qt.AlignHCenter
                    maxWidth: Math.min(400, previewColumn.width)
                    maxHeight: 320
                    tapToUpload: true
                }
                MediaTimeline {
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                    visible: EditorProject.hasMedia
                    compact: false
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: EditorProject.hasMedia
                    spacing: 10
                    OutlineAction {
                        Layout.fillWidth: true
                        text: qsTr("Add more")
                        iconName: "add"
                        onClicked: Router.push("/upload-media")
                    }
                    OutlineAction {
                        Layout.fillWidth: true
                        text: qsTr("Replace")
                        iconName: "refresh"
                        onClicked: EditorProject.pickMedia()
                    }
                }
            }
        }

        StepRow {
            objectName: "soundtrackStep"
            Layout.fillWidth: true
            iconName: EditorProject.state.audioIsNarration ? "mic" : "music_note"
            title: EditorProject.audioStepTitle
            subtitle: EditorProject.audioStepSubtitle
            tapAction: () => Router.push("/add-audio")
        }
        StepRow {
            objectName: "presetStep"
            Layout.fillWidth: true
            iconName: "aspect_ratio"
            title: qsTr("Choose Preset")
            subtitle: EditorProject.presetSubtitle
            tapAction: () => Router.push("/choose-preset")
        }
        StyleCard { Layout.fillWidth: true }
        PrivacyCard { Layout.fillWidth: true }
        KavendumPrimaryButton {
            Layout.fillWidth: true
            text: qsTr("Create MP4")
            iconName: "auto_fix_high"
            pressAction: EditorProject.hasMedia ? flow.convertAction : null
        }
    }
}
