import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Editor
import Kavendum.Navigation

// The Create flow's main screen: the narrow guided column or the wide workspace, with the
// convert, start-over and soundtrack actions they share.
Item {
    id: view
    objectName: "editorView"
    readonly property bool desktop: LayoutRule.useDesktopLayout(Window.width)
    readonly property alias resetDialog: resetDialog

    function convert() {
        if (EditorProject.hasMedia) Router.push("/pre-export-preview")
    }
    function confirmReset() { resetDialog.open() }
    function pickAudio() { EditorProject.pickAudio() }

    ViewShortcuts {
        openAction: () => EditorProject.hasMedia ? EditorProject.addMedia() : EditorProject.pickMedia()
        runAction: view.convert
        deleteAction: () => {
            if (EditorProject.hasMedia)
                EditorProject.removeMediaAt(EditorProject.state.selectedIndex)
        }
        undoAction: () => EditorProject.undo()
        redoAction: () => EditorProject.redo()
    }

    Loader {
        anchors.fill: parent
        sourceComponent: view.desktop ? desktopLayout : mobileLayout
    }
    Component {
        id: desktopLayout
        DesktopEditorWorkspace {
            convertAction: view.convert
            onResetRequested: view.confirmReset()
            onPickAudioRequested: view.pickAudio()
        }
    }
    Component {
        id: mobileLayout
        MobileEditorFlow {
            convertAction: view.convert
            onResetRequested: view.confirmReset()
        }
    }

    Dialog {
        id: resetDialog
        objectName: "resetDialog"
        parent: Overlay.overlay
        width: Math.min(parent ? parent.width - 48 : 360, 400)
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        modal: true
        // The style's light dim washes out the dark screens.
        Overlay.modal: Rectangle { color: "#B3000000" }
        padding: 24
        // Title, text and buttons in one column: the stock header and button box loop on the
        // dialog's height in this Qt.
        contentItem: ColumnLayout {
            spacing: Theme.spacingLarge
            KavendumText {
                text: qsTr("Start over?")
                font.pixelSize: 20
                font.weight: 700
            }
            KavendumText {
                Layout.fillWidth: true
                text: qsTr("This clears your media, audio, and settings. This cannot be undone.")
                color: Theme.mutedText
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingSmall
                Item { Layout.fillWidth: true }
                Button {
                    FocusRing {}
                    font.capitalization: Font.MixedCase
                    text: qsTr("Cancel")
                    flat: true
                    Accessible.name: qsTr("Cancel")
                    onClicked: resetDialog.reject()
                }
                Button {
                    FocusRing {}
                    font.capitalization: Font.MixedCase
                    text: qsTr("Reset")
                    flat: true
                    Accessible.name: qsTr("Reset")
                    onClicked: resetDialog.accept()
                }
            }
        }
        // Only an explicit "Reset" clears the project; Cancel and dismissing leave it.
        onAccepted: EditorProject.reset()
    }
}
