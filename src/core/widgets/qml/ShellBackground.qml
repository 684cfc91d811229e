import QtQuick
import Kavendum.Design

// The dark full-window gradient behind the desktop shell; glass cards frost its blurred copy.
WindowBackground {
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0.0; color: "#0D0A1C" }
            GradientStop { position: 0.55; color: "#07060F" }
            GradientStop { position: 1.0; color: "#060812" }
        }
    }
    Rectangle {
        anchors.fill: parent
        opacity: 0.5
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "#1A0F2E" }
            GradientStop { position: 0.4; color: "transparent" }
            GradientStop { position: 1.0; color: "#061A22" }
        }
    }
}
