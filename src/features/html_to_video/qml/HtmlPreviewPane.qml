pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.HtmlToVideo

// The preview pane: the chosen size, a box of its aspect ratio with the result video or the
// striped placeholder, and the output's footer.
Rectangle {
    id: pane
    objectName: "previewPane"
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Preview")
    required property HtmlToVideoViewModel viewModel
    property MediaPlayer player: null
    readonly property bool showsVideo: viewModel.hasResult && player !== null

    radius: Theme.radiusXLarge
    color: Theme.panelFill
    border.width: 1
    border.color: Theme.hairline
    implicitHeight: 380

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spacingLarge
        spacing: Theme.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            Rectangle {
                implicitWidth: sizeLabel.implicitWidth + 20
                implicitHeight: sizeLabel.implicitHeight + 8
                radius: height / 2
                color: Qt.rgba(0x8B / 255, 0x5C / 255, 0xF6 / 255, 0.2)
                border.width: 1
                border.color: Theme.accentViolet
                KavendumText {
                    id: sizeLabel
                    anchors.centerIn: parent
                    text: pane.viewModel.previewLabel
                    color: Theme.primary
                    font.pixelSize: 12
                    font.weight: 700
                }
            }
            Item { Layout.fillWidth: true }
            KavendumText {
                text: pane.viewModel.nominalSizeText
                color: Theme.mutedText
                font.family: Theme.monoFontFamily
                font.pixelSize: 12
            }
        }

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true

            // The panel fits the video into the body itself and keeps its controls below it.
            KavendumVideoPlayerPanel {
                objectName: "resultPlayer"
                anchors.fill: parent
                visible: pane.showsVideo
                player: pane.showsVideo ? pane.player : null
                panelHeight: Math.max(80, body.height - 120)
            }

            Item {
                id: box
                visible: !pane.showsVideo
                anchors.centerIn: parent
                width: Math.min(body.width, body.height * pane.viewModel.aspectRatio)
                height: width / pane.viewModel.aspectRatio

                Rectangle {
                    objectName: "previewPlaceholder"
                    anchors.fill: parent
                    radius: Theme.radiusMediumLarge
                    color: "#0B0A14"
                    clip: true
                    border.width: 1
                    border.color: Theme.hairlineFaint

                    Canvas {
                        id: stripes
                        anchors.fill: parent
                        onWidthChanged: requestPaint()
                        onHeightChanged: requestPaint()
                        onPaint: {
                            const context = getContext("2d")
                            context.reset()
                            context.strokeStyle = Qt.rgba(1, 1, 1, 0.03)
                            context.lineWidth = 8
                            const offsets = pane.viewModel.stripeOffsets(width, height)
                            context.beginPath()
                            for (const x of offsets) {
                                context.moveTo(x, 0)
                                context.lineTo(x + height, height)
                            }
                            context.stroke()
                        }
                    }

                    ColumnLayout {
                        anchors.centerIn: parent
                        spacing: 10
                        BusyIndicator {
                            Layout.alignment: Qt.AlignHCenter
                            visible: pane.viewModel.running
                            running: visible
                        }
                        KavendumText {
                            objectName: "placeholderText"
                            Layout.alignment: Qt.AlignHCenter
                            Layout.maximumWidth: box.width - 24
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: pane.viewModel.running ? "Rendering\u2026" : "your video renders here"
                            color: Theme.mutedText
                            font.family: pane.viewModel.running ? Theme.fontFamily : Theme.monoFontFamily
                            font.pixelSize: 13
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            KavendumText {
                text: qsTr("kavendum.mp4")
                color: Theme.mutedText
                font.family: Theme.monoFontFamily
                font.pixelSize: 12
            }
            Item { Layout.fillWidth: true }
            KavendumText {
                objectName: "previewFooter"
                text: pane.viewModel.footerText
                color: Theme.mutedText
                font.family: Theme.monoFontFamily
                font.pixelSize: 12
            }
        }
    }
}
