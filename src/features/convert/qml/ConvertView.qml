pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Convert

// The "Convert" tab: pick images, choose JPEG or PNG and a folder, convert them all.
Rectangle {
    id: view
    readonly property var convertState: ConvertController.state
    readonly property bool running: viewModel.running

    color: Theme.pageBackground
    Accessible.name: qsTr("Convert")
    // The frame sets these too; here they keep the tab right when shown on its own.
    Material.theme: Material.Dark
    Material.accent: Theme.accentViolet

    ConvertViewModel {
        id: viewModel
        onSnackMessage: message => snack.show(message)
    }
    ViewShortcuts {
        openAction: () => viewModel.pickImages()
        runAction: () => { if (!view.running) viewModel.convert() }
    }
    FileDropArea {
        target: pickCard
        enabledForDrop: !view.running
        hint: qsTr("Drop images")
        dropAction: () => viewModel.pickImages()
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * column.y
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 20
            y: 20
            width: scroller.width - 40
            spacing: Theme.spacingMedium

            KavendumText {
                Layout.fillWidth: true
                text: qsTr("Pick images in any format (HEIC, WebP, TIFF, BMP…) and convert them all to JPEG or PNG.")
                color: Theme.mutedText
                wrapMode: Text.Wrap
            }

            // The settings rest while a batch runs; its Cancel below stays live.
            KavendumGlassCard {
                id: pickCard
                Layout.fillWidth: true
                Layout.preferredHeight: 72
                enabled: !view.running
                accessibleName: viewModel.pickCardTitle
                tapAction: () => viewModel.pickImages()
                RowLayout {
                    anchors.fill: parent
                    spacing: 14
                    KavendumIcon { name: "add_photo_alternate"; size: 26; color: Theme.primary }
                    KavendumText {
                        Layout.fillWidth: true
                        text: viewModel.pickCardTitle
                        font.pixelSize: 16
                        font.weight: 600
                        elide: Text.ElideRight
                    }
                    KavendumIcon { name: "chevron_right"; size: 22; color: Theme.mutedText }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingMedium
                visible: view.convertState.hasImages

                RowLayout {
                    Layout.fillWidth: true
                    enabled: !view.running
                    KavendumText {
                        Layout.fillWidth: true
                        text: viewModel.selectedText
                        font.weight: 600
                    }
                    Button {
                        FocusRing {}
                        text: qsTr("Clear")
                        flat: true
                        font.capitalization: Font.MixedCase
                        Accessible.name: qsTr("Clear")
                        onClicked: ConvertController.clear()
                    }
                }

                Repeater {
                    model: view.convertState.paths
                    delegate: ConvertImageRow {
                        required property int index
                        required property string modelData
                        Layout.fillWidth: true
                        enabled: !view.running
                        name: viewModel.displayName(modelData)
                        notDone: !view.running && viewModel.isNotDone(modelData)
                        removeAction: () => ConvertController.removeAt(index)
                    }
                }

                KavendumText { text: qsTr("Convert to"); font.weight: 600; Layout.topMargin: 8 }
                ConvertFormatSelector {
                    Layout.fillWidth: true
                    enabled: !view.running
                    options: ["JPEG", "PNG"]
                    selectedIndex: view.convertState.formatIndex
                    changeAction: index => ConvertController.setFormatIndex(index)
                }

                KavendumText { text: qsTr("Export to"); font.weight: 600; Layout.topMargin: 8 }
                KavendumGlassCard {
                    id: folderCard
                    readonly property bool chosen: view.convertState.hasOutputDir
                    Layout.fillWidth: true
                    enabled: !view.running
                    Layout.preferredHeight: 76
                    accessibleName: "Export to " + (chosen ? view.convertState.outputDirName : "Default location")
                    tapAction: () => viewModel.pickOutputFolder()
                    RowLayout {
                        anchors.fill: parent
                        spacing: 14
                        KavendumIcon {
                            name: "folder"
                            variant: folderCard.chosen ? "filled" : "outlined"
                            size: 26
                            color: Theme.primary
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            KavendumText {
                                Layout.fillWidth: true
                                text: folderCard.chosen ? view.convertState.outputDirName : "Default location"
                                font.weight: 600
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            KavendumText {
                                Layout.fillWidth: true
                                text: folderCard.chosen ? view.convertState.outputDir : "Downloads › Kavendum Converted"
                                color: Theme.mutedText
                                font.pixelSize: 12
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                        }
                        KavendumIcon {
                            visible: !folderCard.chosen
                            name: "chevron_right"
                            size: 22
                            color: Theme.mutedText
                        }
                        IconButton {
                            visible: folderCard.chosen
                            iconName: "close"
                            iconSize: 20
                            iconColor: Theme.mutedText
                            toolTip: qsTr("Use default location")
                            Accessible.name: qsTr("Use default location")
                            onClicked: ConvertController.clearOutputFolder()
                        }
                    }
                }

                KavendumRunSlot {
                    id: runSlot
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    running: view.running
                    pageFlickable: scroller
                    progress.known: viewModel.progressKnown
                    progress.value: viewModel.progressValue
                    progress.percentText: viewModel.progressPercent
                    progress.timeLeftText: viewModel.progressTimeLeft
                    progress.label: "Converting"
                    KavendumPrimaryButton {
                        Layout.fillWidth: true
                        iconName: "transform"
                        text: viewModel.convertButtonText
                        pressAction: runSlot.actionArmed ? () => viewModel.convert() : null
                    }
                }
                Connections {
                    target: runSlot.progress
                    function onCancelRequested() { viewModel.cancel() }
                }
            }

            Loader {
                Layout.fillWidth: true
                Layout.topMargin: 12
                source: "qrc:/qt-project.org/imports/Kavendum/Promotions/qml/AdSlotWidget.qml"
                onLoaded: item.placement = "USER_DASHBOARD_LEFT"
            }
        }
    }

    PageSnackBar {
        id: snack
        objectName: "convertSnackBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacingLarge
    }
}
