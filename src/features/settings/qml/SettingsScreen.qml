import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Navigation
import Kavendum.Settings

// "/settings": the sign-in while signed out, informational rows by section and, while signed in,
// the account actions.
SidebarScaffold {
    id: screen
    objectName: "settingsScreen"
    title: qsTr("Settings")
    readonly property alias viewModel: model

    appBar: ToolBar {
        Material.background: Theme.appBar.background
        Material.foreground: Theme.appBar.foreground
        RowLayout {
            anchors.fill: parent
            IconButton {
                visible: Router.canPop
                Accessible.name: qsTr("Back")
                iconName: "arrow_back"
                iconVariant: "round"
                iconSize: 24
                onClicked: Router.pop()
            }
            KavendumText {
                Layout.fillWidth: true
                Layout.leftMargin: Router.canPop ? 0 : 16
                text: qsTr("Settings")
                font: Theme.titleLarge
            }
        }
    }

    SettingsViewModel {
        id: model
        onMessageRequested: text => snack.show(text, false)
    }
    SettingsRowActions {
        id: rowActions
        onMessage: text => snack.show(text, false)
    }

    Flickable {
        id: scroller
        objectName: "settingsList"
        anchors.fill: parent
        contentWidth: width
        contentHeight: list.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: list
            width: Math.min(scroller.width - 32, 720)
            x: (scroller.width - width) / 2
            y: 8
            spacing: 0

            // Signed in, the account section below takes over.
            AccountPanel {
                visible: !screen.viewModel.accountVisible
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 8
                Layout.bottomMargin: 8
            }

            Repeater {
                model: screen.viewModel.sections
                delegate: ColumnLayout {
                    id: section
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 0
                    SettingsSectionHeading {
                        Layout.fillWidth: true
                        text: section.modelData.heading
                    }
                    Repeater {
                        model: section.modelData.rows
                        delegate: SettingsRowTile {
                            required property var modelData
                            Layout.fillWidth: true
                            iconName: modelData.icon
                            title: modelData.title
                            subtitle: rowActions.clearing && modelData.action === "clearTemporaryFiles"
                                      ? "Clearing\u2026" : modelData.subtitle
                            tapAction: modelData.action.length > 0
                                       ? () => rowActions.activate(modelData.action, modelData.subtitle) : null
                        }
                    }
                }
            }

            Loader {
                objectName: "accountSection"
                Layout.fillWidth: true
                active: screen.viewModel.accountVisible
                visible: active
                sourceComponent: ColumnLayout {
                    spacing: Theme.spacingMedium
                    SettingsSectionHeading {
                        Layout.fillWidth: true
                        Layout.bottomMargin: 2
                        text: qsTr("ACCOUNT")
                    }
                    AccountActionButton {
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        text: qsTr("Logout")
                        iconName: "logout"
                        enabled: !screen.viewModel.busy
                        onClicked: screen.viewModel.logout()
                    }
                    AccountActionButton {
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        text: qsTr("Delete Account")
                        iconName: "delete_forever"
                        tint: Theme.error
                        borderTint: Theme.error
                        enabled: !screen.viewModel.busy
                        onClicked: screen.viewModel.deleteAccount()
                    }
                }
            }
        }
    }

    Dialog {
        id: confirmDeletion
        objectName: "deleteAccountDialog"
        parent: Overlay.overlay
        width: Math.min(parent ? parent.width - 48 : 400, 420)
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        modal: true
        padding: 24
        Material.theme: Material.Dark
        Material.background: Theme.raisedSurface
        Overlay.modal: Rectangle { color: "#A6000000" }
        // Title, text and buttons in one column: the stock header and button box loop on the
        // dialog's height in this Qt.
        contentItem: ColumnLayout {
            spacing: Theme.spacingLarge
            KavendumText {
                objectName: "deleteAccountTitle"
                Layout.fillWidth: true
                text: screen.viewModel.deletionTitle
                wrapMode: Text.Wrap
                font.pixelSize: 20
                font.weight: 700
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            KavendumText {
                Layout.fillWidth: true
                text: screen.viewModel.deletionText
                color: Theme.mutedText
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingSmall
                Item { Layout.fillWidth: true }
                Button {
                    FocusRing {}
                    flat: true
                    text: qsTr("Cancel")
                    font.capitalization: Font.MixedCase
                    Accessible.name: text
                    onClicked: confirmDeletion.reject()
                }
                Button {
                    FocusRing {}
                    flat: true
                    text: qsTr("Delete")
                    font.capitalization: Font.MixedCase
                    Accessible.name: text
                    Material.foreground: Theme.error
                    onClicked: confirmDeletion.accept()
                }
            }
        }
        // Cancel, Escape or a tap outside all close without accepting: that is a no.
        property bool confirmed: false
        onAboutToShow: confirmed = false
        onAccepted: {
            confirmed = true
            screen.viewModel.answerDeletion(true)
        }
        onClosed: if (!confirmed) screen.viewModel.answerDeletion(false)
    }

    PageSnackBar {
        id: snack
        parent: Overlay.overlay
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacingLarge
    }

    Connections {
        target: screen.viewModel
        function onConfirmingDeletionChanged() {
            if (screen.viewModel.confirmingDeletion)
                confirmDeletion.open()
            else
                confirmDeletion.close()
        }
    }
}
