pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Navigation
import Kavendum.Settings
import Kavendum.Profile

// The "Info" tab: the brand, a note that no account is needed, the account, the policy addresses
// and a promotions slot, in a column at most 560 pixels wide at the top centre.
Flickable {
    id: view
    objectName: "profileView"
    contentWidth: width
    contentHeight: column.implicitHeight + 64
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ProfileViewModel { id: info }
    SettingsRowActions {
        id: rowActions
        onMessage: text => ToastCenter.show(text)
    }

    ColumnLayout {
        id: column
        width: Math.min(view.width - 32, 560)
        x: (view.width - width) / 2
        y: 32
        spacing: 0

        KavendumMark {
            Layout.alignment: Qt.AlignHCenter
            size: 72
        }
        KavendumText {
            Layout.fillWidth: true
            Layout.topMargin: 16
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Kavendum")
            font.pixelSize: 26
            font.weight: 700
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        KavendumText {
            Layout.fillWidth: true
            Layout.topMargin: 8
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("No account needed — every video is made locally on your device.")
            color: Theme.mutedText
            font: Theme.bodyMedium
            Accessible.name: text
        }
        AccountPanel {
            Layout.fillWidth: true
            Layout.topMargin: 24
        }
        Item { Layout.preferredHeight: 24 }
        Repeater {
            model: info.policyRows
            delegate: SettingsRowTile {
                required property var modelData
                Layout.fillWidth: true
                iconName: modelData.icon
                title: modelData.title
                subtitle: modelData.subtitle
                tapAction: modelData.action.length > 0
                           ? () => rowActions.activate(modelData.action, modelData.subtitle) : null
            }
        }
        PromotionsSlot {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 24
            placement: info.promotionsPlacement
        }
    }
}
