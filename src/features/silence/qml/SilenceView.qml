pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtMultimedia
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Silence
import Kavendum.VideoTools

// The "Remove Silence" tab: pick a video, choose how eagerly quiet passages are cut, the speed,
// the sound and the quality, and export into the library.
VideoToolPage {
    id: view
    property bool advancedOpen: false

    Accessible.name: qsTr("Remove Silence")
    controller: SilenceController
    viewModel: SilenceViewModel {}
    introText: qsTr("Upload a video, and Kavendum removes the silent gaps where no one is speaking \u2014 then merges the rest and exports it.")
    videoHint: "MP4 / MOV with speech"
    muteTitle: qsTr("Remove original audio")
    newAudioNote: qsTr("New audio plays at normal speed; the video loops to match it.")
    runIcon: "content_cut"
    runAccessibleName: "Remove silence & export"
    progressLabel: "Removing silence"

    runExtras: [
        KavendumGlassCard {
            objectName: "exportCutsButton"
            visible: SilenceController.hasWaveform
            enabled: !view.running
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            accessibleName: "Export cuts for an editor"
            tapAction: () => view.viewModel.showMessage(SilenceController.exportCuts())
            RowLayout {
                anchors.fill: parent
                spacing: 14
                KavendumIcon { name: "movie_edit"; size: 22; color: Theme.primary }
                KavendumText { Layout.fillWidth: true; text: qsTr("Export cuts for an editor"); elide: Text.ElideRight }
                KavendumText { text: qsTr("FCPXML \u00b7 MLT"); color: Theme.mutedText; font.pixelSize: 12 }
            }
        }
    ]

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
    KavendumText { text: view.viewModel.sensitivityText; color: Theme.mutedText }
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
}
