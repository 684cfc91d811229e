import QtQuick
import Kavendum.Narration

Item {
    VoiceNarrationViewModel { id: viewModel }
}
