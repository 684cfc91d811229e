import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.HtmlToVideo

// Save and share of the result file, side by side.
RowLayout {
    id: actions
    required property HtmlToVideoViewModel viewModel

    spacing: Theme.spacingMedium

    Button {
        FocusRing {}
        id: saveButton
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        text: qsTr("Save")
        Accessible.name: text
        background: Rectangle {
            implicitHeight: 48
            radius: Theme.filledButton.radius
            color: saveButton.down ? Qt.darker(Theme.scheme.secondaryContainer, 1.2) : Theme.scheme.secondaryContainer
        }
        contentItem: RowLayout {
            spacing: Theme.spacingSmall
            Item { Layout.fillWidth: true }
            KavendumIcon { name: "download"; variant: "round"; size: 18; color: Theme.scheme.contentOnSecondaryContainer }
            KavendumText { text: saveButton.text; color: Theme.scheme.contentOnSecondaryContainer; font: Theme.titleMedium }
            Item { Layout.fillWidth: true }
        }
        onClicked: actions.viewModel.save()
    }

    Button {
        FocusRing {}
        id: shareButton
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        text: qsTr("Share")
        Accessible.name: text
        background: Rectangle {
            implicitHeight: 48
            radius: Theme.outlinedButton.radius
            color: "transparent"
            border.width: 1
            border.color: Theme.scheme.outline
        }
        contentItem: RowLayout {
            spacing: Theme.spacingSmall
            Item { Layout.fillWidth: true }
            KavendumIcon { name: "share"; variant: "round"; size: 18; color: Theme.primary }
            KavendumText { text: shareButton.text; color: Theme.primary; font: Theme.titleMedium }
            Item { Layout.fillWidth: true }
        }
        onClicked: actions.viewModel.share(shareButton)
    }
}
