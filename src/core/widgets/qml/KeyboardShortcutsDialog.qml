pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets

// The list of keyboard shortcuts, opened with F1 or from the row under Info.
Popup {
    id: dialog
    objectName: "keyboardShortcutsDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(560, (parent ? parent.width : 560) - 32)
    height: Math.min(content.implicitHeight + 48, (parent ? parent.height : 600) - 32)
    modal: true
    focus: true
    padding: 24
    onClosed: KeyboardHelp.hide()
    Component.onCompleted: if (KeyboardHelp.shown) open()
    Connections {
        target: KeyboardHelp
        function onShownChanged() {
            if (KeyboardHelp.shown)
                dialog.open()
            else
                dialog.close()
        }
    }
    background: Rectangle {
        radius: Theme.radiusXLarge
        color: Theme.panelFill
        border.width: 1
        border.color: Theme.hairline
    }

    contentItem: Flickable {
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Keyboard shortcuts")
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: content
            width: parent.width
            spacing: 14
            RowLayout {
                Layout.fillWidth: true
                KavendumText { Layout.fillWidth: true; text: qsTr("Keyboard shortcuts"); font: Theme.titleLarge }
                IconButton {
                    Accessible.name: qsTr("Close")
                    iconName: "close"
                    iconVariant: "round"
                    iconSize: 20
                    iconColor: Theme.bodyText
                    onClicked: dialog.close()
                }
            }
            Repeater {
                model: KeyboardHelp.groups
                delegate: ColumnLayout {
                    id: group
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 6
                    KavendumText { text: group.modelData.title.toUpperCase(); color: Theme.mutedText; font.pixelSize: 12; font.weight: 700 }
                    Repeater {
                        model: group.modelData.rows
                        delegate: RowLayout {
                            id: row
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: Theme.spacingMedium
                            Accessible.role: Accessible.StaticText
                            Accessible.name: modelData.keys + ": " + modelData.action
                            Rectangle {
                                Layout.preferredWidth: 150
                                implicitHeight: keysLabel.implicitHeight + 8
                                radius: Theme.radiusSmall
                                color: Theme.deepFill
                                border.width: 1
                                border.color: Theme.hairline
                                KavendumText {
                                    id: keysLabel
                                    anchors.centerIn: parent
                                    text: row.modelData.keys
                                    font.family: Theme.monoFontFamily
                                    font.pixelSize: 13
                                }
                            }
                            KavendumText { Layout.fillWidth: true; text: row.modelData.action; wrapMode: Text.Wrap }
                        }
                    }
                }
            }
        }
    }
}
