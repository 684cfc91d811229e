import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Qt5Compat.GraphicalEffects
import Kavendum.Design
import Kavendum.Editor
import Kavendum.Navigation
import Kavendum.Widgets

// Choosing a soundtrack or recording a narration.
SidebarScaffold {
    id: screen
    objectName: "addAudioScreen"
    title: qsTr("Add Soundtrack")
    appBar: PageHeaderBar { title: qsTr("Add Soundtrack") }

    readonly property var project: EditorProject.state

    ViewShortcuts {
        openAction: () => EditorProject.pickAudio()
        undoAction: () => EditorProject.undo()
        redoAction: () => EditorProject.redo()
    }
    readonly property bool narration: project.hasAudio && project.audioIsNarration
    // Lives only in this page: not stored and not used by the export.
    property real trackVolume: 0.8

    FileDropArea {
        target: audioUploadTile
        radius: Theme.radiusXLarge
        hint: qsTr("Drop an audio file")
        dropAction: () => EditorProject.pickAudio()
    }

    Flickable {
        id: scroller
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(scroller.width - 40, 640)
            x: (scroller.width - width) / 2
            y: 24
            spacing: 18

            ColumnLayout {
                spacing: Theme.spacingXSmall
                Item {
                    implicitWidth: brand.implicitWidth
                    implicitHeight: brand.implicitHeight
                    KavendumText { id: brand; text: qsTr("Kavendum"); font.pixelSize: 20; font.weight: 800; visible: false }
                    LinearGradient {
                        anchors.fill: parent
                        source: brand
                        start: Qt.point(0, 0)
                        end: Qt.point(width, 0)
                        gradient: Theme.actionGradient
                    }
                }
                KavendumText { text: qsTr("Add Soundtrack (Optional)"); font: Theme.headlineSmall }
                KavendumText {
                    Layout.fillWidth: true
                    text: qsTr("Upload an audio file to play with your video.")
                    color: Theme.mutedText
                    wrapMode: Text.Wrap
                }
            }

            T.AbstractButton {
                FocusRing {}
                id: audioUploadTile
                objectName: "audioUploadTile"
                Layout.fillWidth: true
                Layout.preferredHeight: 140
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Add Audio")
                onClicked: EditorProject.pickAudio()
                background: Rectangle {
                    radius: Theme.radiusXLarge
                    color: Theme.deepFill
                    border.width: 1.5
                    border.color: parent.hovered ? Theme.accentViolet : Theme.hairline
                }
                contentItem: ColumnLayout {
                    spacing: 6
                    Item { Layout.fillHeight: true }
                    KavendumIcon { Layout.alignment: Qt.AlignHCenter; name: "music_note"; variant: "round"; size: 36; color: Theme.primary }
                    KavendumText { Layout.alignment: Qt.AlignHCenter; text: qsTr("Add Audio"); font.weight: 700; font.pixelSize: 16 }
                    KavendumText { Layout.alignment: Qt.AlignHCenter; text: qsTr("MP3 or WAV"); color: Theme.mutedText; font.pixelSize: 12 }
                    Item { Layout.fillHeight: true }
                }
            }

            KavendumGlassCard {
                objectName: "narrationCard"
                Layout.fillWidth: true
                implicitHeight: narrationColumn.implicitHeight + 2 * padding
                ColumnLayout {
                    id: narrationColumn
                    width: parent.width
                    spacing: Theme.spacingMedium
                    RowLayout {
                        spacing: Theme.spacingMedium
                        KavendumIcon { name: "mic"; variant: "round"; size: 26; color: Theme.primary }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            KavendumText { text: qsTr("Voice Narration"); font.weight: 700; font.pixelSize: 16 }
                            KavendumText {
                                objectName: "narrationLine"
                                Layout.fillWidth: true
                                text: screen.narration ? "Narration added to your video."
                                                       : "Record your voice and add it to your video."
                                color: Theme.mutedText
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        visible: screen.narration
                        spacing: 10
                        OutlineAction {
                            Layout.fillWidth: true
                            text: qsTr("Re-record")
                            iconName: "refresh"
                            onClicked: Router.push("/voice-narration")
                        }
                        OutlineAction {
                            Layout.fillWidth: true
                            text: qsTr("Remove")
                            iconName: "delete"
                            onClicked: EditorProject.removeAudio()
                        }
                    }
                    KavendumPrimaryButton {
                        Layout.fillWidth: true
                        visible: !screen.narration
                        text: qsTr("Record Voice")
                        iconName: "mic"
                        pressAction: () => Router.push("/voice-narration")
                    }
                }
            }

            KavendumText {
                objectName: "trackHeading"
                visible: screen.project.hasAudio
                text: screen.project.audioIsNarration ? "Your Narration" : "Selected Track"
                font.weight: 700
                font.pixelSize: 16
            }
            KavendumGlassCard {
                objectName: "trackCard"
                Layout.fillWidth: true
                visible: screen.project.hasAudio
                implicitHeight: trackColumn.implicitHeight + 2 * padding
                ColumnLayout {
                    id: trackColumn
                    width: parent.width
                    spacing: Theme.spacingMedium
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spacingMedium
                        KavendumIcon { name: "music_note"; variant: "round"; size: 24; color: Theme.primary }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            KavendumText {
                                objectName: "trackName"
                                Layout.fillWidth: true
                                text: EditorProject.trackName
                                font.weight: 700
                                elide: Text.ElideRight
                            }
                            KavendumText {
                                objectName: "trackExtension"
                                text: EditorProject.trackExtension
                                color: Theme.mutedText
                                font.pixelSize: 12
                            }
                        }
                        RoundButton {
                            FocusRing {}
                            flat: true
                            text: "close"
                            font.family: "Material Icons Round"
                            font.capitalization: Font.MixedCase
                            font.pixelSize: 20
                            Accessible.name: qsTr("Remove track")
                            onClicked: EditorProject.removeAudio()
                        }
                    }
                    // Decorative waveform: the same shape for one path.
                    Item {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 44
                        Repeater {
                            model: EditorProject.waveform
                            delegate: Rectangle {
                                required property int index
                                required property real modelData
                                readonly property real pitch: parent.width / 40
                                x: index * pitch + (pitch - width) / 2
                                y: (44 - height) / 2
                                width: 3
                                height: modelData
                                radius: 2
                                // The played part runs from magenta to violet across its bars
                                // (a gradient object on each thin bar drew nothing).
                                readonly property real played: index / 11
                                color: index < 12 ? Qt.rgba(Theme.gradientMagenta.r + (Theme.gradientViolet.r - Theme.gradientMagenta.r) * played,
                                                            Theme.gradientMagenta.g + (Theme.gradientViolet.g - Theme.gradientMagenta.g) * played,
                                                            Theme.gradientMagenta.b + (Theme.gradientViolet.b - Theme.gradientMagenta.b) * played, 1)
                                                  : "#2A2540"
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        KavendumText { text: qsTr("Volume"); color: Theme.mutedText }
                        KavendumSlider {
                            Layout.fillWidth: true
                            from: 0
                            to: 1
                            value: screen.trackVolume
                            Accessible.name: qsTr("Track volume")
                            onMoved: screen.trackVolume = value
                        }
                        KavendumText { text: Math.round(screen.trackVolume * 100) + "%"; Layout.preferredWidth: 44 }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                KavendumIcon { name: "shield"; variant: "round"; size: 18; color: Theme.secondary }
                KavendumText {
                    Layout.fillWidth: true
                    text: qsTr("Your audio is secured and used only for this conversion.")
                    color: Theme.mutedText
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    Item {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 84
        KavendumPrimaryButton {
            anchors.centerIn: parent
            width: Math.min(parent.width - 40, 640)
            text: qsTr("Continue")
            iconName: "check"
            pressAction: () => Router.pop()
        }
    }
}
