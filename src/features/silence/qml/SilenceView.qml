pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Silence
import Kavendum.VideoTools

// The "Remove Silence" tab: pick a video, choose how eagerly quiet passages are cut, the speed,
// the sound and the quality, and export into the library.
Rectangle {
    id: view
    readonly property var toolState: SilenceController.state
    readonly property bool running: viewModel.running
    property bool advancedOpen: false

    Accessible.name: qsTr("Remove Silence")
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.raisedSurface }
        GradientStop { position: 1; color: Theme.pageBackground }
    }

    SilenceViewModel { id: viewModel }
    MediaPlayer {
        id: previewPlayer
        source: SilenceController.hasWaveform ? SilenceController.previewSource : ""
        playbackRate: view.toolState.speed
        audioOutput: AudioOutput {}
        onPositionChanged: {
            const next = SilenceController.previewPositionAfter(position)
            if (next !== position)
                previewPlayer.position = next
        }
    }
    ViewShortcuts {
        openAction: () => viewModel.pickVideo()
        runAction: () => { if (viewModel.canRun) viewModel.start() }
    }
    FileDropArea {
        target: videoCard
        enabledForDrop: !view.running
        hint: qsTr("Drop a video")
        dropAction: () => viewModel.pickVideo()
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * column.y
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: scroller.width - 40
            spacing: Theme.spacingMedium
            // The settings rest while a run goes on; its Cancel below stays live.

            KavendumText {
                Layout.fillWidth: true
                text: qsTr("Upload a video, and Kavendum removes the silent gaps where no one is speaking \u2014 then merges the rest and exports it.")
                color: Theme.mutedText
                wrapMode: Text.Wrap
            }

            KavendumGlassCard {
                id: videoCard
                enabled: !view.running
                Layout.fillWidth: true
                Layout.preferredHeight: 76
                accessibleName: view.toolState.hasVideo ? view.toolState.videoName : "Upload video"
                tapAction: () => viewModel.pickVideo()
                RowLayout {
                    anchors.fill: parent
                    spacing: 14
                    KavendumIcon { name: view.toolState.hasVideo ? "movie" : "upload"; size: 26; color: Theme.primary }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        KavendumText {
                            Layout.fillWidth: true
                            text: view.toolState.hasVideo ? view.toolState.videoName : "Upload video"
                            font.pixelSize: 16
                            font.weight: 600
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        KavendumText {
                            Layout.fillWidth: true
                            text: view.toolState.hasVideo ? viewModel.sourceLine : "MP4 / MOV with speech"
                            color: Theme.mutedText
                            font.pixelSize: 12
                        }
                    }
                    KavendumIcon { visible: view.toolState.hasVideo; name: "refresh"; size: 22; color: Theme.mutedText }
                }
            }

            CutWaveform {
                objectName: "cutWaveform"
                Layout.fillWidth: true
                visible: view.toolState.hasVideo
                enabled: !view.running
                bars: SilenceController.waveform
                cutAreas: SilenceController.cutAreas
                analysing: SilenceController.analysing
                analysisProgress: SilenceController.analysisProgress
                toggleAction: fraction => SilenceController.toggleCutAt(fraction)
            }
            KavendumText {
                objectName: "cutSummary"
                Layout.fillWidth: true
                visible: SilenceController.hasWaveform
                text: SilenceController.cutSummaryText
                color: Theme.secondary
                font.weight: 600
                wrapMode: Text.Wrap
            }
            KavendumText {
                Layout.fillWidth: true
                visible: SilenceController.hasWaveform
                text: qsTr("Shaded stretches are cut. Click one to keep it.")
                color: Theme.mutedText
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }

            // The preview plays as the result will: over the cuts and at the chosen speed.
            KavendumVideoPlayerPanel {
                objectName: "cutPreview"
                Layout.fillWidth: true
                visible: SilenceController.hasWaveform
                panelHeight: 240
                player: previewPlayer
            }

            KavendumText { text: qsTr("Sensitivity"); font.weight: 600; Layout.topMargin: 8 }
            KavendumText { text: viewModel.sensitivityText; color: Theme.mutedText }
            KavendumSlider {
                enabled: !view.running
                Layout.fillWidth: true
                from: 0
                to: 1
                value: view.toolState.sensitivity
                Accessible.name: qsTr("Sensitivity")
                onMoved: SilenceController.setSensitivity(value)
            }

            // Folded by default: the sensitivity above is the simple control.
            Item {
                objectName: "advancedHeader"
                Layout.fillWidth: true
                implicitHeight: 36
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Advanced")
                RowLayout {
                    anchors.fill: parent
                    KavendumText { text: qsTr("Advanced"); font.weight: 600 }
                    Item { Layout.fillWidth: true }
                    KavendumIcon { name: view.advancedOpen ? "expand_less" : "expand_more"; size: 22; color: Theme.mutedText }
                }
                TapHandler { onTapped: view.advancedOpen = !view.advancedOpen }
            }
            GridLayout {
                objectName: "advancedSettings"
                visible: view.advancedOpen
                enabled: !view.running
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 12
                rowSpacing: 2
                component SettingLabel: KavendumText { Layout.fillWidth: true; color: Theme.mutedText; font.pixelSize: 13 }
                component SettingValue: KavendumText { Layout.alignment: Qt.AlignRight; font.pixelSize: 13; font.weight: 600 }

                SettingLabel { text: qsTr("Threshold") }
                SettingValue { text: Math.round(view.toolState.thresholdDb) + " dB" }
                KavendumSlider {
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    from: -60; to: -5; stepSize: 1
                    value: view.toolState.thresholdDb
                    Accessible.name: qsTr("Threshold")
                    onMoved: SilenceController.setThresholdDb(value)
                }
                SettingLabel { text: qsTr("Shortest silence") }
                SettingValue { text: view.toolState.minSilenceMs + " ms" }
                KavendumSlider {
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    from: 100; to: 3000; stepSize: 50
                    value: view.toolState.minSilenceMs
                    Accessible.name: qsTr("Shortest silence")
                    onMoved: SilenceController.setMinSilenceMs(value)
                }
                SettingLabel { text: qsTr("Kept before speech") }
                SettingValue { text: view.toolState.marginBeforeMs + " ms" }
                KavendumSlider {
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    from: 0; to: 1000; stepSize: 10
                    value: view.toolState.marginBeforeMs
                    Accessible.name: qsTr("Kept before speech")
                    onMoved: SilenceController.setMarginBeforeMs(value)
                }
                SettingLabel { text: qsTr("Kept after speech") }
                SettingValue { text: view.toolState.marginAfterMs + " ms" }
                KavendumSlider {
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    from: 0; to: 1000; stepSize: 10
                    value: view.toolState.marginAfterMs
                    Accessible.name: qsTr("Kept after speech")
                    onMoved: SilenceController.setMarginAfterMs(value)
                }
            }

            ToolSpeedPicker {
                enabled: !view.running
                Layout.fillWidth: true
                Layout.topMargin: 8
                speed: view.toolState.speed
                speedText: view.toolState.speedText
                changeAction: value => SilenceController.setSpeed(value)
            }

            KavendumText { text: qsTr("Audio"); font.weight: 600; Layout.topMargin: 8 }
            ToolMuteRow {
                enabled: !view.running
                Layout.fillWidth: true
                Layout.bottomMargin: 4
                title: qsTr("Remove original audio")
                subtitle: viewModel.muteSubtitle
                checked: view.toolState.muteAudio
                switchEnabled: viewModel.muteSwitchEnabled
                toggleAction: checked => SilenceController.setMuteAudio(checked)
            }

            KavendumGlassCard {
                enabled: !view.running
                Layout.fillWidth: true
                Layout.preferredHeight: 64
                accessibleName: viewModel.newAudioTitle
                tapAction: view.toolState.hasNewAudio ? null : () => viewModel.pickNewAudio()
                RowLayout {
                    anchors.fill: parent
                    spacing: 14
                    KavendumIcon { name: "music_note"; size: 24; color: Theme.primary }
                    KavendumText {
                        Layout.fillWidth: true
                        text: viewModel.newAudioTitle
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    KavendumIcon { visible: !view.toolState.hasNewAudio; name: "chevron_right"; size: 22; color: Theme.mutedText }
                    IconButton {
                        visible: view.toolState.hasNewAudio
                        iconName: "delete"
                        iconSize: 20
                        iconColor: Theme.mutedText
                        toolTip: qsTr("Remove new audio")
                        Accessible.name: qsTr("Remove new audio")
                        onClicked: SilenceController.removeNewAudio()
                    }
                }
            }
            KavendumText {
                Layout.fillWidth: true
                visible: view.toolState.hasNewAudio
                text: qsTr("New audio plays at normal speed; the video loops to match it.")
                color: Theme.mutedText
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }

            KavendumText { text: qsTr("Quality"); font.weight: 600; Layout.topMargin: 8 }
            RenderPillSegmented {
                enabled: !view.running
                Layout.fillWidth: true
                options: viewModel.qualityLabels
                selectedIndex: view.toolState.qualityIndex
                changeAction: index => SilenceController.setQualityIndex(index)
            }
            KavendumText {
                Layout.fillWidth: true
                visible: view.toolState.hasVideo
                text: viewModel.estimateLine
                color: Theme.mutedText
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }

            ToolRunArea {
                Layout.fillWidth: true
                Layout.topMargin: 8
                scroller: scroller
                running: view.running
                canRun: viewModel.canRun
                buttonIcon: "content_cut"
                buttonText: viewModel.runButtonText
                buttonAccessibleName: "Remove silence & export"
                progressLabel: "Removing silence"
                progressKnown: viewModel.progressKnown
                progressValue: viewModel.progressValue
                progressPercent: viewModel.progressPercent
                progressTimeLeft: viewModel.progressTimeLeft
                runAction: () => viewModel.start()
                cancelAction: () => viewModel.cancel()
            }
            KavendumGlassCard {
                objectName: "exportCutsButton"
                visible: SilenceController.hasWaveform
                enabled: !view.running
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                accessibleName: "Export cuts for an editor"
                tapAction: () => viewModel.showMessage(SilenceController.exportCuts())
                RowLayout {
                    anchors.fill: parent
                    spacing: 14
                    KavendumIcon { name: "movie_edit"; size: 22; color: Theme.primary }
                    KavendumText { Layout.fillWidth: true; text: qsTr("Export cuts for an editor"); elide: Text.ElideRight }
                    KavendumText { text: qsTr("FCPXML \u00b7 MLT"); color: Theme.mutedText; font.pixelSize: 12 }
                }
            }

            Loader {
                Layout.fillWidth: true
                Layout.topMargin: 12
                source: "qrc:/qt-project.org/imports/Kavendum/Promotions/qml/AdSlotWidget.qml"
                onLoaded: item.placement = "USER_DASHBOARD_LEFT"
            }
        }
    }

    // Outcomes queue in the view model; each shows in turn for the standard time.
    PageSnackBar {
        id: snack
        objectName: "toolSnackBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacingLarge
        function showQueued() { if (viewModel.message.length > 0) show(viewModel.message, false) }
        Component.onCompleted: showQueued()
        onHidden: viewModel.messageShown()
        Connections {
            target: viewModel
            function onMessageChanged() { snack.showQueued() }
        }
    }
}
