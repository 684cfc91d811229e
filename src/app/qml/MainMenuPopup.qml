import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Editor
import Kavendum.Navigation
import Kavendum.Widgets

// The application menu the header bar's menu button opens, and the boxes it leads to.
Item {
    id: root
    // Closes the window, through the same question as the window's close button.
    property var quitAction: () => {}

    anchors.fill: parent

    Connections {
        target: MainMenu
        function onOpenRequested() { menu.popup(root.width - menu.width - 16, 56) }
    }

    function openCreate() {
        HomeFrame.selectFromSidebar(0)
    }

    Menu {
        id: menu
        objectName: "mainMenu"
        width: 260
        MenuItem {
            text: "New project"
            Accessible.name: text
            onTriggered: startOver.open()
        }
        MenuItem {
            text: "Open files…"
            Accessible.name: text
            onTriggered: {
                root.openCreate()
                EditorProject.addMediaFromQml()
            }
        }
        MenuSeparator {}
        MenuItem {
            text: "Keyboard shortcuts"
            Accessible.name: text
            onTriggered: KeyboardHelp.show()
        }
        MenuItem {
            text: "About Kavendum"
            Accessible.name: text
            onTriggered: about.open()
        }
        MenuSeparator {}
        MenuItem {
            text: "Quit"
            Accessible.name: text
            onTriggered: root.quitAction()
        }
    }

    ConfirmDialog {
        id: startOver
        objectName: "startOverDialog"
        heading: "Start over?"
        text: "This clears your media, audio, and settings. This cannot be undone."
        acceptText: "Start over"
        onAccepted: {
            EditorProject.reset()
            root.openCreate()
        }
    }

    Dialog {
        id: about
        objectName: "aboutDialog"
        parent: Overlay.overlay
        width: Math.min(parent ? parent.width - 48 : 360, 440)
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        modal: true
        Overlay.modal: Rectangle { color: "#B3000000" }
        padding: 24
        contentItem: ColumnLayout {
            spacing: 12
            KavendumMark {
                Layout.alignment: Qt.AlignHCenter
                size: 56
            }
            KavendumText {
                Layout.alignment: Qt.AlignHCenter
                text: "Kavendum"
                font.pixelSize: 22
                font.weight: 700
            }
            KavendumText {
                objectName: "aboutVersion"
                Layout.alignment: Qt.AlignHCenter
                text: "Version " + MainMenu.version
                color: Theme.mutedText
            }
            KavendumText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: MainMenu.licence
                wrapMode: Text.Wrap
            }
            KavendumText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: MainMenu.credits
                color: Theme.mutedText
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.fillWidth: true
                Button {
                    FocusRing {}
                    font.capitalization: Font.MixedCase
                    text: "Project page"
                    flat: true
                    Accessible.name: text
                    onClicked: MainMenu.openProjectPage()
                }
                Item { Layout.fillWidth: true }
                Button {
                    id: aboutClose
                    FocusRing {}
                    font.capitalization: Font.MixedCase
                    text: "Close"
                    flat: true
                    Accessible.name: text
                    onClicked: about.close()
                }
            }
        }
        onOpened: aboutClose.forceActiveFocus()
    }
}
