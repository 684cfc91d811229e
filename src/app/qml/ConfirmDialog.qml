import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design

// A question over a dark scrim with a way back and one action; Escape or a click outside is the
// way back.
Dialog {
    id: dialog
    property string heading
    property string text
    property string acceptText: "OK"
    property string rejectText: "Cancel"

    parent: Overlay.overlay
    width: Math.min(parent ? parent.width - 48 : 360, 420)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    modal: true
    Overlay.modal: Rectangle { color: "#B3000000" }
    padding: 24
    // The stock header and button box loop on the dialog's height in this Qt.
    contentItem: ColumnLayout {
        spacing: 16
        KavendumText {
            Layout.fillWidth: true
            text: dialog.heading
            font.pixelSize: 20
            font.weight: 700
            wrapMode: Text.Wrap
        }
        KavendumText {
            Layout.fillWidth: true
            visible: text.length > 0
            text: dialog.text
            color: Theme.mutedText
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Item { Layout.fillWidth: true }
            Button {
                FocusRing {}
                font.capitalization: Font.MixedCase
                text: dialog.rejectText
                flat: true
                Accessible.name: dialog.rejectText
                onClicked: dialog.reject()
            }
            Button {
                id: acceptButton
                FocusRing {}
                font.capitalization: Font.MixedCase
                text: dialog.acceptText
                flat: true
                Accessible.name: dialog.acceptText
                onClicked: dialog.accept()
            }
        }
    }
    onOpened: acceptButton.forceActiveFocus()
}
