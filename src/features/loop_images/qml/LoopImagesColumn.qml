import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.LoopImages

// The images column: the images panel, add and clear, the convert button, the saved count and
// the promotions slot.
ColumnLayout {
    id: column
    required property LoopImagesViewModel viewModel
    // Desktop: the panel fills the column's height and its grid scrolls inside it.
    property bool gridScrollsOnItsOwn: false

    spacing: 14

    LoopImagesPanel {
        Layout.fillWidth: true
        Layout.fillHeight: column.gridScrollsOnItsOwn
        viewModel: column.viewModel
        gridScrollsOnItsOwn: column.gridScrollsOnItsOwn
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        LoopOutlineButton {
            Layout.fillWidth: true
            iconName: "add_photo_alternate"
            text: column.viewModel.addButtonText
            enabled: column.viewModel.canAdd
            onClicked: column.viewModel.pickImages()
        }
        LoopOutlineButton {
            Layout.fillWidth: true
            visible: column.viewModel.showsClear
            iconName: "clear_all"
            text: qsTr("Clear")
            onClicked: column.viewModel.clear()
        }
    }

    KavendumPrimaryButton {
        id: convertButton
        objectName: "convertButton"
        Layout.fillWidth: true
        Layout.preferredHeight: 56
        iconName: column.viewModel.running ? "" : "movie"
        text: column.viewModel.convertButtonText
        pressAction: column.viewModel.canConvert ? () => column.viewModel.convert() : null
        BusyIndicator {
            anchors.verticalCenter: parent.verticalCenter
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.horizontalCenterOffset: -(convertButton.contentItem.implicitWidth / 2 + 16)
            visible: column.viewModel.running
            running: visible
            implicitWidth: 20
            implicitHeight: 20
            padding: 0
            Material.accent: Theme.mutedText
            Accessible.ignored: true
        }
    }

    // While the batch runs: its share, the time left and Cancel.
    KavendumRunProgress {
        objectName: "loopRunProgress"
        Layout.fillWidth: true
        visible: column.viewModel.running
        known: column.viewModel.progressKnown
        value: column.viewModel.progressValue
        percentText: column.viewModel.progressPercent
        timeLeftText: column.viewModel.progressTimeLeft
        label: qsTr("Converting images")
        onCancelRequested: column.viewModel.cancel()
    }

    KavendumText {
        objectName: "doneLine"
        Layout.fillWidth: true
        visible: column.viewModel.showsDoneLine
        text: column.viewModel.doneLine
        color: Theme.secondary
        font.pixelSize: 12
        font.weight: 600
    }

    Loader {
        Layout.fillWidth: true
        source: "qrc:/qt-project.org/imports/Kavendum/Promotions/qml/AdSlotWidget.qml"
        onLoaded: item.placement = "USER_DASHBOARD_LEFT"
    }
}
