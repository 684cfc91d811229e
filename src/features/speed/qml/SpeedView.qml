pragma ComponentBehavior: Bound
import QtQuick
import Kavendum.Speed
import Kavendum.VideoTools

// The "Speed" tab: pick a video, speed it up 1x to 4x with its sound kept, muted or replaced,
// and export into the library.
VideoToolPage {
    id: view
    Accessible.name: qsTr("Speed")
    controller: SpeedController
    viewModel: SpeedViewModel {}
    introText: qsTr("Upload a video and speed it up. Add a soundtrack and the sped video loops to match the audio length.")
    speedNote: view.viewModel.showsOutputLine ? view.viewModel.outputLine : ""
    muteTitle: qsTr("Mute (remove original audio)")
    newAudioNote: qsTr("New audio plays at normal speed; the sped video loops to match it.")
    runIcon: "fast_forward"
    runAccessibleName: "Speed up & export"
    progressLabel: "Exporting"
}
