import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Editor
import Kavendum.Widgets

// The wide layout: two columns from 820 pixels of its own width, one scrolling column below.
Item {
    id: workspace
    objectName: "desktopEditorWorkspace"
    property var convertAction: null
    signal resetRequested()
    signal pickAudioRequested()
    readonly property bool twoColumns: width >= 820
    readonly property real rightWidth: width >= 1160 ? 360 : 328
    readonly property real totalWidth: Math.min(1120, width - 48)

    component DesktopHeader: RowLayout {
        spacing: Theme.spacingMedium
        KavendumMark { size: 40 }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            KavendumText { text: qsTr("Kavendum"); font.pixelSize: 24; font.weight: 800 }
            KavendumText {
                Layout.fillWidth: true
                text: qsTr("Desktop Studio \u00B7 Build your MP4 with full file access.")
                color: Theme.mutedText
                elide: Text.ElideRight
            }
        }
        ProgressRail { compact: true }
    }

    component PreviewCard: KavendumGlowCard {
        id: previewCard
        property real frameMaxWidth: 360
        property real frameMaxHeight: 360
        implicitHeight: previewColumn.implicitHeight + 2 * padding
        ColumnLayout {
            id: previewColumn
            width: parent.width
            spacing: Theme.spacingMedium
            PreviewHeader { Layout.fillWidth: true }
            PreviewFrame {
                Layout.alignment: Qt.AlignHCenter
                maxWidth: Math.min(previewCard.frameMaxWidth, previewColumn.width)
                maxHeight: previewCard.frameMaxHeight
            }
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: workspace.twoColumns ? twoColumnLayout : oneColumnLayout
    }

    Component {
        id: twoColumnLayout
        Item {
            objectName: "twoColumnLayout"
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                height: parent.height
                spacing: Theme.spacingLarge
                Flickable {
                    id: leftScroll
                    width: workspace.totalWidth - workspace.rightWidth - 16
                    height: parent.height
                    contentHeight: left.implicitHeight + 48
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    ColumnLayout {
                        id: left
                        y: 24
                        width: leftScroll.width
                        spacing: Theme.spacingLarge
                        DesktopHeader { Layout.fillWidth: true }
                        SourceMediaCard { Layout.fillWidth: true }
                        // Half each: the cards' widths must not follow their content's,
                        // which follows the cards' (a polish loop in a row layout).
                        Item {
                            Layout.fillWidth: true
                            implicitHeight: Math.max(soundscape.implicitHeight, privacy.implicitHeight)
                            SoundscapeCard {
                                id: soundscape
                                width: (parent.width - 10) / 2
                                height: implicitHeight
                                onPickAudioRequested: workspace.pickAudioRequested()
                            }
                            PrivacyCard {
                                id: privacy
                                desktop: true
                                x: soundscape.width + 10
                                width: soundscape.width
                                height: implicitHeight
                                compact: true
                            }
                        }
                        PresetCard { Layout.fillWidth: true }
                        StyleCard { Layout.fillWidth: true }
                    }
                }
                Flickable {
                    id: rightScroll
                    width: workspace.rightWidth
                    height: parent.height
                    contentHeight: right.implicitHeight + 48
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    ColumnLayout {
                        id: right
                        y: 24
                        width: rightScroll.width
                        spacing: Theme.spacingLarge
                        ExportPanel {
                            Layout.fillWidth: true
                            convertAction: workspace.convertAction
                            onResetRequested: workspace.resetRequested()
                        }
                        PreviewCard {
                            Layout.fillWidth: true
                            frameMaxWidth: workspace.rightWidth - 32
                            frameMaxHeight: 360
                        }
                        PromotionsSlot { Layout.fillWidth: true; placement: "USER_DASHBOARD_LEFT" }
                    }
                }
            }
        }
    }

    Component {
        id: oneColumnLayout
        Flickable {
            id: scroll
            objectName: "oneColumnLayout"
            contentWidth: width
            contentHeight: single.implicitHeight + 48
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: single
                x: 20
                y: 24
                width: scroll.width - 40
                spacing: Theme.spacingLarge
                DesktopHeader { Layout.fillWidth: true }
                SourceMediaCard { Layout.fillWidth: true }
                SoundscapeCard { Layout.fillWidth: true; onPickAudioRequested: workspace.pickAudioRequested() }
                PrivacyCard { Layout.fillWidth: true; compact: true; desktop: true }
                PresetCard { Layout.fillWidth: true }
                StyleCard { Layout.fillWidth: true }
                ExportPanel {
                    Layout.fillWidth: true
                    convertAction: workspace.convertAction
                    onResetRequested: workspace.resetRequested()
                }
                PreviewCard {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Math.min(single.width, 392)
                    frameMaxWidth: 360
                    frameMaxHeight: 320
                }
                PromotionsSlot { Layout.fillWidth: true; placement: "USER_DASHBOARD_LEFT" }
            }
        }
    }
}
