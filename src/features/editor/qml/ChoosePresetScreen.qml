import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Editor
import Kavendum.Navigation
import Kavendum.Widgets

// Choosing the output format, resize, quality and styles.
SidebarScaffold {
    id: screen

    ViewShortcuts {
        undoAction: () => EditorProject.undo()
        redoAction: () => EditorProject.redo()
    }
    objectName: "choosePresetScreen"
    title: qsTr("Choose Format")
    appBar: PageHeaderBar { title: qsTr("Choose Format") }

    Flickable {
        id: scroller
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(scroller.width - 40, 640)
            x: (scroller.width - width) / 2
            y: 24
            spacing: Theme.spacingLarge

            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    KavendumText { text: qsTr("Create"); color: Theme.mutedText; font.pixelSize: 12; font.weight: 600 }
                    KavendumText { text: qsTr("Presets"); font: Theme.headlineSmall }
                }
                KavendumStepBadge { label: qsTr("Step 3") }
            }

            GridLayout {
                objectName: "presetCards"
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 10
                rowSpacing: 10
                Repeater {
                    model: EditorProject.presets
                    delegate: KavendumGlassCard {
                        required property int index
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: (column.width - 10) / 2
                        Layout.preferredHeight: Layout.preferredWidth / 1.45
                        selected: modelData.selected
                        accessibleName: modelData.label
                        tapAction: () => EditorProject.choosePreset(index)
                        ColumnLayout {
                            anchors.fill: parent
                            spacing: 6
                            KavendumIcon {
                                name: modelData.icon
                                variant: "round"
                                size: 22
                                color: modelData.selected ? Theme.accentViolet : Theme.mutedText
                            }
                            Item { Layout.fillHeight: true }
                            KavendumText {
                                objectName: "presetLabel"
                                Layout.fillWidth: true
                                text: modelData.label
                                font.weight: 700
                                color: modelData.selected ? Theme.accentViolet : Theme.bodyText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            KavendumText { text: modelData.aspectLabel; color: Theme.mutedText; font.pixelSize: 12 }
                        }
                    }
                }
            }

            KavendumText { text: qsTr("Resize"); font.weight: 700; color: Theme.mutedText }
            RenderPillSegmented {
                Layout.fillWidth: true
                options: ["Fit", "Fill"]
                selectedIndex: EditorProject.state.fillFrame ? 1 : 0
                changeAction: index => EditorProject.setFillFrame(index === 1)
            }
            KavendumText { text: qsTr("Quality"); font.weight: 700; color: Theme.mutedText }
            RenderPillSegmented {
                Layout.fillWidth: true
                options: EditorProject.qualityLabels
                selectedIndex: EditorProject.qualityIndex
                changeAction: index => EditorProject.chooseQuality(index)
            }
            KavendumText {
                objectName: "outputLine"
                Layout.fillWidth: true
                text: EditorProject.outputLine
                color: Theme.mutedText
                font.family: Theme.monoFontFamily
                font.pixelSize: 12
                elide: Text.ElideRight
            }
            StylePickerRow {
                Layout.fillWidth: true
                label: qsTr("Effect")
                options: EditorProject.effects
                chooseAction: index => EditorProject.chooseEffect(index)
            }
            StylePickerRow {
                Layout.fillWidth: true
                label: qsTr("Transition")
                options: EditorProject.transitions
                chooseAction: index => EditorProject.chooseTransition(index)
            }
        }
    }

    Item {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 84
        KavendumPrimaryButton {
            anchors.centerIn: parent
            width: Math.min(parent.width - 40, 640)
            text: qsTr("Done")
            iconName: "check"
            pressAction: () => Router.pop()
        }
    }
}
