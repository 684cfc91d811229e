import QtQuick
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.LoopImages

// The settings column: heading, output size and quality, duration, image mode.
ColumnLayout {
    id: settings
    required property LoopImagesViewModel viewModel

    spacing: Theme.spacingLarge

    RenderEyebrow {}
    KavendumText {
        Layout.fillWidth: true
        text: qsTr("Loop images to videos")
        font.pixelSize: 30
        font.weight: 800
        wrapMode: Text.Wrap
    }
    KavendumText {
        Layout.fillWidth: true
        text: qsTr("Add up to 30 images, pick one size and one duration. Each image becomes its own MP4 of that length — they are not merged.")
        color: Theme.mutedText
        wrapMode: Text.Wrap
    }

    RenderStepCard {
        Layout.fillWidth: true
        stepNumber: "1"
        title: qsTr("Output size")
        tagLabel: settings.viewModel.sizeTag
        footnote: "Reels · TikTok · Stories · YouTube"

        ColumnLayout {
            width: parent.width
            spacing: Theme.spacingMedium

            // The four sizes in table order: two per row.
            RenderTileGrid {
                objectName: "sizeGrid"
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                RenderFormatTile {
                    readonly property var option: settings.viewModel.sizeOptions[0]
                    title: option.label
                    subtitle: option.aspect
                    selected: option.id === settings.viewModel.sizeId
                    tapAction: () => settings.viewModel.chooseSize(option.id)
                }
                RenderFormatTile {
                    readonly property var option: settings.viewModel.sizeOptions[1]
                    title: option.label
                    subtitle: option.aspect
                    selected: option.id === settings.viewModel.sizeId
                    tapAction: () => settings.viewModel.chooseSize(option.id)
                }
                RenderFormatTile {
                    readonly property var option: settings.viewModel.sizeOptions[2]
                    title: option.label
                    subtitle: option.aspect
                    selected: option.id === settings.viewModel.sizeId
                    tapAction: () => settings.viewModel.chooseSize(option.id)
                }
                RenderFormatTile {
                    readonly property var option: settings.viewModel.sizeOptions[3]
                    title: option.label
                    subtitle: option.aspect
                    selected: option.id === settings.viewModel.sizeId
                    tapAction: () => settings.viewModel.chooseSize(option.id)
                }
            }

            KavendumText { text: qsTr("Quality"); font.weight: 700; color: Theme.mutedText; Layout.topMargin: 4 }
            RenderPillSegmented {
                Layout.fillWidth: true
                options: settings.viewModel.qualityLabels
                selectedIndex: settings.viewModel.qualityIndex
                changeAction: index => settings.viewModel.chooseQuality(index)
            }
            KavendumText {
                objectName: "estimateLine"
                Layout.fillWidth: true
                text: settings.viewModel.estimateLine
                color: Theme.mutedText
                font.family: Theme.monoFontFamily
                font.pixelSize: 12
                elide: Text.ElideRight
            }
        }
    }

    LoopDurationStep {
        Layout.fillWidth: true
        viewModel: settings.viewModel
    }

    RenderStepCard {
        Layout.fillWidth: true
        stepNumber: "3"
        title: qsTr("Image mode")
        RenderPillSegmented {
            width: parent.width
            options: ["Fit", "Fill"]
            selectedIndex: settings.viewModel.resizeModeIndex
            changeAction: index => settings.viewModel.chooseResizeMode(index)
        }
    }
}
