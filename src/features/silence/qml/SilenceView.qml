pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Silence

// The "Remove Silence" tab: pick a video, choose how eagerly quiet passages are cut, the speed,
// the sound and the quality, and export into the library.
VideoToolPage {
    id: view
    controller: SilenceController
    viewModel: SilenceViewModel {}
    title: qsTr("Remove Silence")
    intro: qsTr("Upload a video, and Kavendum removes the silent gaps where no one is speaking \u2014 then merges the rest and exports it.")
    sourceHint: qsTr("MP4 / MOV with speech")
    muteLabel: qsTr("Remove original audio")
    newAudioNote: qsTr("New audio plays at normal speed; the video loops to match it.")
    runIcon: "content_cut"
    runLabel: qsTr("Remove silence & export")
    progressLabel: qsTr("Removing silence")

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
}
