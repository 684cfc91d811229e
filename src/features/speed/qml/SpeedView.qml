pragma ComponentBehavior: Bound
import QtQuick
import Kavendum.Widgets
import Kavendum.Speed

// The "Speed" tab: pick a video, speed it up 1x to 4x with its sound kept, muted or replaced,
// and export into the library.
VideoToolPage {
    id: view
    controller: SpeedController
    viewModel: SpeedViewModel {}
    title: qsTr("Speed")
    intro: qsTr("Upload a video and speed it up. Add a soundtrack and the sped video loops to match the audio length.")
    sourceHint: qsTr("MP4 / MOV")
    muteLabel: qsTr("Mute (remove original audio)")
    newAudioNote: qsTr("New audio plays at normal speed; the sped video loops to match it.")
    runIcon: "fast_forward"
    runLabel: qsTr("Speed up & export")
    progressLabel: qsTr("Exporting")
    speedNote: viewModel.outputLine
    showsSpeedNote: viewModel.showsOutputLine
}
