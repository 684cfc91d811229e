import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.HtmlToVideo

// The convert button, or while a conversion runs its progress and "Cancel".
Item {
    id: bar
    required property HtmlToVideoViewModel viewModel

    implicitHeight: 56

    KavendumPrimaryButton {
        anchors.fill: parent
        visible: !bar.viewModel.running
        iconName: "auto_awesome"
        text: qsTr("Convert to MP4")
        pressAction: bar.viewModel.running ? null : () => bar.viewModel.startConvert()
    }

    RowLayout {
        anchors.fill: parent
        visible: bar.viewModel.running
        spacing: Theme.spacingMedium
        BusyIndicator {
            running: bar.viewModel.running
            implicitWidth: 28
            implicitHeight: 28
        }
        KavendumText {
            Layout.fillWidth: true
            text: qsTr("Rendering\u2026")
            font.weight: 700
        }
        Button {
            FocusRing {}
            id: cancelButton
            text: qsTr("Cancel")
            Accessible.name: text
            background: Rectangle {
                implicitHeight: 44
                implicitWidth: 120
                radius: Theme.outlinedButton.radius
                color: "transparent"
                border.width: 1
                border.color: Theme.scheme.outline
            }
            contentItem: RowLayout {
                spacing: 6
                KavendumIcon { name: "close"; variant: "round"; size: 18; color: Theme.primary }
                KavendumText { text: cancelButton.text; color: Theme.primary; font: Theme.titleMedium }
            }
            onClicked: bar.viewModel.cancel()
        }
    }
}
