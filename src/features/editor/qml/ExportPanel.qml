import QtQuick
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Editor

// The workspace's summary of what will be exported, with the convert and start-over actions.
KavendumGlowCard {
    id: panel
    property var convertAction: null
    signal resetRequested()

    implicitHeight: column.implicitHeight + 2 * padding

    ColumnLayout {
        id: column
        width: parent.width
        spacing: Theme.spacingMedium

        RowLayout {
            spacing: Theme.spacingMedium
            Rectangle {
                width: 40
                height: 40
                radius: Theme.radiusMedium
                gradient: Theme.actionGradient
                KavendumIcon { anchors.centerIn: parent; name: "movie"; variant: "round"; size: 22; color: "white" }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                KavendumText { objectName: "panelTitle"; text: EditorProject.exportPanelTitle; font.pixelSize: 17; font.weight: 700 }
                KavendumText {
                    Layout.fillWidth: true
                    text: EditorProject.exportPanelSubtitle
                    color: Theme.mutedText
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                }
            }
        }

        Repeater {
            model: EditorProject.statRows
            delegate: InfoRow {
                required property var modelData
                Layout.fillWidth: true
                icon: modelData.icon
                name: modelData.name
                value: modelData.value
            }
        }

        KavendumPrimaryButton {
            Layout.fillWidth: true
            Layout.topMargin: 4
            text: qsTr("Convert to MP4")
            iconName: "auto_fix_high"
            pressAction: EditorProject.hasMedia ? panel.convertAction : null
        }
        OutlineAction {
            Layout.fillWidth: true
            visible: EditorProject.state.canReset
            text: qsTr("Start over")
            iconName: "restart_alt"
            onClicked: panel.resetRequested()
        }
    }
}
