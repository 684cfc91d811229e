import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Preview

// Route "/preview": the finished export, with share and save, or "No video yet".
Page {
    id: screen
    objectName: "previewScreen"
    background: Rectangle { color: Theme.pageBackground }

    readonly property alias viewModel: model

    PreviewViewModel {
        id: model
        onMessageRequested: (text, settingsAction) => snack.show(text, settingsAction)
    }

    header: ToolBar {
        Material.background: Theme.appBar.background
        Material.foreground: Theme.appBar.foreground
        KavendumText {
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            text: qsTr("Export Complete")
            font: Theme.titleLarge
        }
    }

    // After the first frame has been drawn.
    Timer {
        interval: 0
        running: true
        onTriggered: model.firstFrameShown()
    }

    Loader {
        anchors.fill: parent
        sourceComponent: model.hasVideo ? successView : emptyView
    }

    Component {
        id: emptyView
        Item {
            objectName: "previewEmptyView"
            ColumnLayout {
                anchors.centerIn: parent
                spacing: 14
                KavendumIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "movie"
                    variant: "round"
                    size: 56
                    color: Theme.mutedText
                }
                KavendumText {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("No video yet")
                    font: Theme.titleLarge
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Button {
                    FocusRing {}
                    Layout.alignment: Qt.AlignHCenter
                    highlighted: true
                    text: qsTr("Create a video")
                    icon.source: ""
                    Accessible.name: text
                    Material.accent: Theme.accentViolet
                    contentItem: RowLayout {
                        spacing: Theme.spacingSmall
                        KavendumIcon { name: "add"; variant: "round"; size: 18; color: "white" }
                        KavendumText { text: qsTr("Create a video"); color: "white"; font: Theme.titleMedium }
                    }
                    onClicked: model.openEditor()
                }
            }
        }
    }

    Component {
        id: successView
        Rectangle {
            objectName: "previewSuccessView"
            gradient: Gradient {
                GradientStop { position: 0; color: "#120D24" }
                GradientStop { position: 1; color: Theme.pageBackground }
            }
            Flickable {
                id: scroller
                anchors.fill: parent
                contentWidth: width
                contentHeight: column.implicitHeight + 64
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: column
                    width: Math.min(scroller.width - 40, 560)
                    x: (scroller.width - width) / 2
                    y: 24
                    spacing: 18

                    SuccessHeader { Layout.alignment: Qt.AlignHCenter }

                    KavendumGlassCard {
                        Layout.fillWidth: true
                        RowLayout {
                            width: column.width - 32
                            spacing: 14
                            Rectangle {
                                width: 56
                                height: 56
                                radius: Theme.radiusMediumLarge
                                color: Theme.deepFill
                                KavendumIcon {
                                    anchors.centerIn: parent
                                    name: "play_arrow"
                                    variant: "round"
                                    size: 30
                                    color: Theme.primary
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: Theme.spacingXSmall
                                KavendumText {
                                    objectName: "previewVideoTitle"
                                    Layout.fillWidth: true
                                    text: model.videoTitle
                                    font: Theme.titleMedium
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    Accessible.role: Accessible.StaticText
                                    Accessible.name: text
                                }
                                KavendumText { objectName: "previewFormatLine"; text: model.videoFormatLine; color: Theme.mutedText }
                                Rectangle {
                                    implicitWidth: badgeText.implicitWidth + 14
                                    implicitHeight: badgeText.implicitHeight + 6
                                    radius: Theme.radiusSmall
                                    color: Theme.scheme.primaryContainer
                                    KavendumText {
                                        id: badgeText
                                        anchors.centerIn: parent
                                        text: qsTr("MP4")
                                        font: Theme.labelMedium
                                    }
                                }
                            }
                        }
                    }

                    KavendumText { text: qsTr("Share to"); color: Theme.mutedText }
                    RowLayout {
                        id: platforms
                        objectName: "platformRow"
                        Layout.fillWidth: true
                        enabled: !model.busy
                        Repeater {
                            model: [
                                { label: "Reels", glyph: "qrc:/kavendum/assets/brands/instagram.svg", icon: "", tint: "#E4405F" },
                                { label: "TikTok", glyph: "qrc:/kavendum/assets/brands/tiktok.svg", icon: "", tint: "#FFFFFF" },
                                { label: "Stories", glyph: "qrc:/kavendum/assets/brands/facebook.svg", icon: "", tint: "#0866FF" },
                                { label: "Shorts", glyph: "qrc:/kavendum/assets/brands/youtube.svg", icon: "", tint: "#FF0000" },
                                { label: "More", glyph: "", icon: "more_horiz", tint: Theme.mutedText }
                            ]
                            delegate: Item {
                                required property var modelData
                                Layout.fillWidth: true
                                implicitHeight: button.implicitHeight
                                PlatformShareButton {
                                    id: button
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    label: modelData.label
                                    glyph: modelData.glyph
                                    iconName: modelData.icon
                                    tint: modelData.tint
                                    onActivated: screen.viewModel.share(button)
                                }
                            }
                        }
                    }

                    KavendumPrimaryButton {
                        id: shareButton
                        objectName: "saveAndShareButton"
                        Layout.fillWidth: true
                        text: model.sharing ? "Preparing…" : "Save & Share"
                        iconName: "share"
                        pressAction: model.busy ? null : (() => model.share(shareButton))
                    }
                    Button {
                        FocusRing {}
                        objectName: "saveToCameraRollButton"
                        Layout.fillWidth: true
                        flat: false
                        highlighted: false
                        enabled: !model.busy
                        text: model.saving ? "Saving…" : "Save to Camera Roll"
                        icon.source: ""
                        Accessible.name: text
                        background: Rectangle {
                            implicitHeight: 48
                            radius: Theme.outlinedButton.radius
                            color: "transparent"
                            border.width: 1
                            border.color: parent.enabled ? Theme.scheme.outline : Theme.hairline
                        }
                        contentItem: RowLayout {
                            spacing: Theme.spacingSmall
                            Item { Layout.fillWidth: true }
                            BusyIndicator {
                                visible: model.saving
                                running: visible
                                implicitWidth: 18
                                implicitHeight: 18
                            }
                            KavendumIcon {
                                visible: !model.saving
                                name: "download"
                                variant: "round"
                                size: 18
                                color: Theme.primary
                            }
                            KavendumText {
                                text: model.saving ? "Saving…" : "Save to Camera Roll"
                                color: model.busy ? Theme.mutedText : Theme.primary
                                font: Theme.titleMedium
                            }
                            Item { Layout.fillWidth: true }
                        }
                        onClicked: model.save()
                    }
                    Button {
                        FocusRing {}
                        objectName: "createAnotherButton"
                        Layout.alignment: Qt.AlignHCenter
                        flat: true
                        text: qsTr("Create Another Video")
                        icon.source: ""
                        Accessible.name: text
                        contentItem: RowLayout {
                            spacing: Theme.spacingSmall
                            KavendumIcon { name: "add"; variant: "round"; size: 18; color: Theme.primary }
                            KavendumText { text: qsTr("Create Another Video"); color: Theme.primary; font: Theme.titleMedium }
                        }
                        onClicked: model.openEditor()
                    }
                }
            }
        }
    }

    PageSnackBar {
        id: snack
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacingLarge
        onActionTriggered: model.openAppSettings()
    }
}
