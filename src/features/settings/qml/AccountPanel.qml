pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Auth

// The account as the Info tab and the settings page show it: "Sign in" and "Create account"
// while signed out, the wait for the browser with a cancel while signing in, and the user's
// name and e-mail address once signed in.
ColumnLayout {
    id: panel
    objectName: "accountPanel"
    spacing: 12
    readonly property var account: AuthController.viewState

    KavendumGlassCard {
        Layout.fillWidth: true
        implicitHeight: content.implicitHeight + 32

        ColumnLayout {
            id: content
            // The card pads its content itself.
            width: panel.width - 32
            spacing: 10

            RowLayout {
                visible: panel.account.signedIn
                Layout.fillWidth: true
                spacing: 14
                Rectangle {
                    Layout.preferredWidth: 48
                    Layout.preferredHeight: 48
                    radius: 24
                    color: Theme.scheme.primaryContainer
                    KavendumText {
                        anchors.centerIn: parent
                        text: panel.account.displayName.length > 0 ? panel.account.displayName.charAt(0).toUpperCase() : "?"
                        font.pixelSize: 22
                        font.weight: 700
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    KavendumText {
                        objectName: "accountName"
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                        text: panel.account.displayName
                        font: Theme.titleMedium
                        Accessible.name: "Signed in as " + text
                    }
                    KavendumText {
                        objectName: "accountEmail"
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                        visible: text.length > 0
                        text: panel.account.email
                        color: Theme.mutedText
                        font: Theme.bodyMedium
                        Accessible.name: text
                    }
                }
            }

            KavendumText {
                visible: !panel.account.signedIn
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: panel.account.signingIn
                      ? "Finish signing in in your browser. Kavendum is waiting for it."
                      : "Sign in to keep your exports with your Kavendum account. Everything else works without one."
                color: Theme.mutedText
                font: Theme.bodyMedium
                Accessible.name: text
            }
            KavendumText {
                objectName: "signInMessage"
                visible: !panel.account.signingIn && panel.account.signInMessage.length > 0
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: panel.account.signInMessage
                color: Theme.error
                font: Theme.bodyMedium
                Accessible.name: text
            }

            RowLayout {
                visible: panel.account.signingIn
                Layout.fillWidth: true
                spacing: 12
                BusyIndicator {
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    running: panel.account.signingIn
                }
                Item { Layout.fillWidth: true }
                AccountActionButton {
                    text: "Cancel"
                    iconName: "close"
                    onClicked: AuthController.requestCancelSignIn()
                }
            }

            GridLayout {
                visible: !panel.account.signedIn && !panel.account.signingIn && !panel.account.loading
                Layout.fillWidth: true
                columns: panel.width >= 380 ? 2 : 1
                columnSpacing: 12
                rowSpacing: 10
                KavendumPrimaryButton {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "Sign in"
                    iconName: "login"
                    pressAction: () => AuthController.requestSignIn()
                }
                AccountActionButton {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "Create account"
                    iconName: "person_add"
                    onClicked: AuthController.requestCreateAccount()
                }
            }
        }
    }
}
