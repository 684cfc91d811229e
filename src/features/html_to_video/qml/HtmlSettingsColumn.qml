pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.HtmlToVideo

// The left column of the HTML tab: heading and the four numbered steps, then the error banner.
ColumnLayout {
    id: settings
    required property HtmlToVideoViewModel viewModel
    property bool desktop: true

    spacing: Theme.spacingLarge

    RenderEyebrow { label: qsTr("NEW RENDER") }
    KavendumText {
        Layout.fillWidth: true
        text: qsTr("HTML to share-ready video")
        font.pixelSize: settings.desktop ? 34 : 28
        font.weight: 800
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    KavendumText {
        Layout.fillWidth: true
        text: qsTr("Paste markup, drop an .html file, or enter a URL \u2014 pick a size and duration, export a clean MP4 in seconds.")
        color: Theme.mutedText
        font.pixelSize: 15
        wrapMode: Text.Wrap
    }

    RenderStepCard {
        Layout.fillWidth: true
        stepNumber: "1"
        title: qsTr("Source")
        tagLabel: "required"
        HtmlSourceInput { width: parent.width; viewModel: settings.viewModel }
    }

    RenderStepCard {
        Layout.fillWidth: true
        stepNumber: "2"
        title: qsTr("Output size")
        tagLabel: settings.viewModel.outputSizeTag
        footnote: "Reels \u00b7 TikTok \u00b7 Stories \u00b7 YouTube"
        ColumnLayout {
            width: parent.width
            spacing: Theme.spacingMedium
            GridLayout {
                Layout.fillWidth: true
                columns: 2
                rowSpacing: 10
                columnSpacing: 10
                Repeater {
                    model: settings.viewModel.sizeOptions
                    delegate: RenderFormatTile {
                        required property int index
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        title: modelData.label
                        subtitle: modelData.aspect
                        selected: index === settings.viewModel.sizeIndex
                        tapAction: () => settings.viewModel.selectSize(index)
                    }
                }
            }
            KavendumText { text: qsTr("Quality"); font.weight: 600; Layout.topMargin: 4 }
            RenderPillSegmented {
                Layout.fillWidth: true
                options: settings.viewModel.qualityLabels
                selectedIndex: settings.viewModel.qualityIndex
                changeAction: index => settings.viewModel.selectQuality(index)
            }
            KavendumText {
                objectName: "estimateLine"
                Layout.fillWidth: true
                text: settings.viewModel.estimateLine
                color: Theme.mutedText
                font.family: Theme.monoFontFamily
                font.pixelSize: 12
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: settings.desktop ? 2 : 1
        rowSpacing: 16
        columnSpacing: 16

        RenderStepCard {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            stepNumber: "3"
            title: qsTr("Duration")
            ColumnLayout {
                width: parent.width
                spacing: Theme.spacingMedium
                RowLayout {
                    Layout.fillWidth: true
                    KavendumText {
                        objectName: "durationText"
                        text: settings.viewModel.durationText
                        color: Theme.accentViolet
                        font.pixelSize: 30
                        font.weight: 800
                    }
                    Item { Layout.fillWidth: true }
                    KavendumText { text: qsTr("up to 60s"); color: Theme.mutedText; font.pixelSize: 12 }
                }
                SecondsInputField {
                    Layout.fillWidth: true
                    minimum: 1
                    label: qsTr("Duration")
                    value: settings.viewModel.durationSeconds
                    changeAction: seconds => settings.viewModel.setDurationSeconds(seconds)
                }
            }
        }

        RenderStepCard {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            stepNumber: "4"
            title: qsTr("Frame rate")
            RenderPillSegmented {
                width: parent.width
                options: settings.viewModel.fpsOptions
                selectedIndex: settings.viewModel.fpsIndex
                changeAction: index => settings.viewModel.selectFps(index)
            }
        }
    }

    Rectangle {
        objectName: "errorBanner"
        Layout.fillWidth: true
        visible: settings.viewModel.errorText.length > 0
        implicitHeight: errorRow.implicitHeight + 24
        radius: Theme.radiusMedium
        color: "#3B0A10"
        border.width: 1
        border.color: Qt.rgba(1, 0.35, 0.35, 0.35)
        Accessible.role: Accessible.AlertMessage
        Accessible.name: settings.viewModel.errorText
        RowLayout {
            id: errorRow
            anchors.fill: parent
            anchors.margins: Theme.spacingMedium
            spacing: 10
            KavendumIcon { name: "error_outline"; variant: "round"; size: 20; color: Theme.error }
            KavendumText {
                Layout.fillWidth: true
                text: settings.viewModel.errorText
                color: Theme.scheme.contentOnErrorContainer
                wrapMode: Text.Wrap
            }
        }
    }
}
