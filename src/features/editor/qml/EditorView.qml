import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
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

    Loader {
        anchors.fill: parent
        sourceComponent: view.desktop ? desktopLayout : mobileLayout
    }
    Component {
        id: desktopLayout
        DesktopEditorWorkspace {
            convertAction: view.convert
            resetAction: view.confirmReset
            pickAudioAction: view.pickAudio
        }
    }
    Component {
        id: mobileLayout
        MobileEditorFlow {
            convertAction: view.convert
            resetAction: view.confirmReset
        }
    }

    Dialog {
        id: resetDialog
        objectName: "resetDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 48 : 360, 400)
        modal: true
        title: "Start over?"
        KavendumText {
            width: parent.width
            text: "This clears your media, audio, and settings. This cannot be undone."
            color: Theme.mutedText
            wrapMode: Text.Wrap
        }
        footer: DialogButtonBox {
            Button {
                text: "Cancel"
                flat: true
                Accessible.name: "Cancel"
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                text: "Reset"
                flat: true
                Accessible.name: "Reset"
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        // Only an explicit "Reset" clears the project; Cancel and dismissing leave it.
        onAccepted: EditorProject.reset()
    }
}
