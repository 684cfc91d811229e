pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Watermark

// The "Watermark" tab: a base video, overlays placed, sized and timed on it in a live preview,
// and the export that burns them in.
Rectangle {
    id: view
    readonly property var toolState: WatermarkController.state

    color: Theme.pageBackground
    Accessible.name: qsTr("Watermark")

    WatermarkViewModel { id: viewModel }
    ViewShortcuts {
        openAction: () => view.toolState.hasBase ? viewModel.addOverlays() : viewModel.pickBaseVideo()
        runAction: () => { if (view.toolState.canExport && !viewModel.exporting) viewModel.startExport() }
    }
    FileDropArea {
        target: chooseCard
        enabledForDrop: !viewModel.exporting
        hint: qsTr("Drop a video")
        dropAction: () => viewModel.pickBaseVideo()
    }
    FileDropArea {
        target: baseCard
        enabledForDrop: !viewModel.exporting
        hint: qsTr("Drop a video to replace")
        dropAction: () => viewModel.pickBaseVideo()
    }
    FileDropArea {
        target: overlayPreview
        radius: 0
        enabledForDrop: !viewModel.exporting
        hint: qsTr("Drop logos, images or videos")
        dropAction: () => viewModel.addOverlays()
    }
    FileDropArea {
        target: addButton
        radius: Theme.radiusMedium
        enabledForDrop: !viewModel.exporting
        hint: qsTr("Drop to add")
        dropAction: () => viewModel.addOverlays()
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
                text: qsTr("Add a logo, image, or video on top of your clip. Drag to place it, resize it, and set when it appears. Your video keeps its own sound.")
                color: Theme.mutedText
                wrapMode: Text.Wrap
            }

            KavendumGlassCard {
                id: chooseCard
                visible: !view.toolState.hasBase
                Layout.fillWidth: true
                Layout.preferredHeight: 84
                accessibleName: "Choose a video to watermark"
                tapAction: () => viewModel.pickBaseVideo()
                RowLayout {
                    anchors.fill: parent
                    spacing: 14
                    KavendumIcon { name: "video_call"; size: 28; color: Theme.primary }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        KavendumText { text: qsTr("Choose a video to watermark"); font.pixelSize: 16; font.weight: 600 }
                        KavendumText {
                            Layout.fillWidth: true
                            text: qsTr("Then drop your logo, image, or another video on top.")
                            color: Theme.mutedText
                            font.pixelSize: 12
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }

            ColumnLayout {
                visible: view.toolState.hasBase
                Layout.fillWidth: true
                spacing: Theme.spacingMedium

                WatermarkPreview {
                    id: overlayPreview
                    Layout.alignment: Qt.AlignHCenter
                    readonly property real maxWidth: Math.min(440, column.width)
                    Layout.preferredWidth: Math.min(maxWidth, 380 * view.toolState.previewAspect)
                    Layout.preferredHeight: Layout.preferredWidth / view.toolState.previewAspect
                    toolState: view.toolState
                }

                KavendumGlassCard {
                    id: baseCard
                    Layout.fillWidth: true
                    Layout.preferredHeight: 76
                    accessibleName: viewModel.baseInfoText
                    RowLayout {
                        anchors.fill: parent
                        spacing: Theme.spacingMedium
                        KavendumIcon { name: "movie"; size: 22; color: Theme.primary }
                        KavendumText { Layout.fillWidth: true; text: viewModel.baseInfoText; elide: Text.ElideRight }
                        Button {
                            FocusRing {}
                            text: qsTr("Replace")
                            flat: true
                            font.capitalization: Font.MixedCase
                            Material.foreground: Theme.primary
                            Accessible.name: qsTr("Replace")
                            onClicked: viewModel.pickBaseVideo()
                        }
                    }
                }

                // Outlined: a light-violet hairline around an icon and the label.
                Button {
                    FocusRing {}
                    id: addButton
                    Layout.fillWidth: true
                    Layout.preferredHeight: 48
                    text: qsTr("Add logo, image, or video")
                    Accessible.name: qsTr("Add logo, image, or video")
                    onClicked: viewModel.addOverlays()
                    contentItem: RowLayout {
                        spacing: 10
                        Item { Layout.fillWidth: true }
                        KavendumIcon { name: "add_photo_alternate"; size: 20; color: Theme.primary }
                        KavendumText { text: addButton.text; color: Theme.primary; font.weight: 600 }
                        Item { Layout.fillWidth: true }
                    }
                    background: Rectangle {
                        radius: Theme.radiusMedium
                        color: addButton.down ? Qt.rgba(0.92, 0.87, 1.0, 0.12) : "transparent"
                        border.width: 1
                        border.color: Qt.rgba(0.92, 0.87, 1.0, 0.5)
                    }
                }

                KavendumText {
                    visible: !view.toolState.hasOverlays
                    Layout.fillWidth: true
                    text: qsTr("No overlays yet. Add a logo, image, or video to place on the clip.")
                    color: Theme.mutedText
                    wrapMode: Text.Wrap
                }
                KavendumText { visible: view.toolState.hasOverlays; text: qsTr("Overlays"); font.weight: 600 }

                // Keyed by position: a row (and a slider being dragged) survives every edit.
                Repeater {
                    model: view.toolState.overlayCount
                    delegate: KavendumGlassCard {
                        id: row
                        required property int index
                        // A row being removed briefly outlives its overlay.
                        readonly property var modelData: view.toolState.overlays[index] ?? ({ name: "", isVideo: false, start: 0, end: 0 })
                        readonly property bool chosen: index === view.toolState.selectedOverlay
                        Layout.fillWidth: true
                        Layout.preferredHeight: 132
                        selected: chosen
                        accessibleName: "Overlay " + modelData.name
                        tapAction: () => WatermarkController.selectOverlay(index)
                        ColumnLayout {
                            anchors.fill: parent
                            spacing: Theme.spacingXSmall
                            RowLayout {
                                Layout.fillWidth: true
                                KavendumIcon {
                                    name: row.modelData.isVideo ? "movie" : "image"
                                    size: 20
                                    color: row.chosen ? Theme.primary : Theme.mutedText
                                }
                                KavendumText {
                                    Layout.fillWidth: true
                                    text: row.modelData.name
                                    font.weight: 700
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                }
                                IconButton {
                                    iconName: "delete"
                                    iconSize: 20
                                    iconColor: Theme.mutedText
                                    toolTip: qsTr("Remove")
                                    Accessible.name: qsTr("Remove %1").arg(row.modelData.name)
                                    onClicked: WatermarkController.removeOverlay(row.index)
                                }
                            }
                            RowLayout {
                                KavendumIcon { name: "schedule"; size: 16; color: Theme.mutedText }
                                KavendumText { text: viewModel.windowTextOf(row.modelData.start, row.modelData.end); color: Theme.mutedText; font.pixelSize: 12 }
                            }
                            RangeSlider {
                                id: windowRange
                                Layout.fillWidth: true
                                // Room above the thumbs for their times.
                                topPadding: 20
                                from: 0
                                to: viewModel.windowMaximum
                                stepSize: viewModel.windowStep
                                snapMode: stepSize > 0 ? RangeSlider.SnapAlways : RangeSlider.NoSnap
                                first.value: Math.min(Math.max(row.modelData.start, 0), to)
                                second.value: Math.min(Math.max(row.modelData.end, first.value), to)
                                Accessible.name: qsTr("Time window of %1").arg(row.modelData.name)
                                first.onMoved: WatermarkController.setOverlayWindow(row.index, first.value, second.value)
                                second.onMoved: WatermarkController.setOverlayWindow(row.index, first.value, second.value)
                                KavendumText {
                                    objectName: "windowStartLabel"
                                    text: viewModel.formatSeconds(windowRange.first.value)
                                    x: windowRange.first.handle.x + windowRange.first.handle.width / 2 - width / 2
                                    y: 0
                                    font.family: Theme.monoFontFamily
                                    font.pixelSize: 11
                                    color: Theme.primary
                                }
                                KavendumText {
                                    objectName: "windowEndLabel"
                                    text: viewModel.formatSeconds(windowRange.second.value)
                                    x: windowRange.second.handle.x + windowRange.second.handle.width / 2 - width / 2
                                    y: 0
                                    font.family: Theme.monoFontFamily
                                    font.pixelSize: 11
                                    color: Theme.primary
                                }
                            }
                        }
                    }
                }

                KavendumText { text: qsTr("Export"); font.weight: 600; Layout.topMargin: 8 }
                KavendumText { Layout.fillWidth: true; text: viewModel.outputLine; color: Theme.mutedText; wrapMode: Text.Wrap }
                KavendumPrimaryButton {
                    Layout.fillWidth: true
                    iconName: "movie_filter"
                    text: qsTr("Export MP4")
                    Accessible.name: qsTr("Export MP4")
                    pressAction: view.toolState.canExport && !viewModel.exporting ? () => viewModel.startExport() : null
                }
                RowLayout {
                    Layout.fillWidth: true
                    KavendumIcon { name: "info"; size: 16; color: Theme.mutedText }
                    KavendumText {
                        Layout.fillWidth: true
                        text: qsTr("Each overlay is burned in with its time window on macOS and Windows/Linux. iPhone & Android export is coming next.")
                        color: Theme.mutedText
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                    }
                }
                Button {
                    FocusRing {}
                    id: clearButton
                    Layout.alignment: Qt.AlignRight
                    text: qsTr("Clear")
                    flat: true
                    Accessible.name: qsTr("Clear")
                    onClicked: WatermarkController.reset()
                    contentItem: RowLayout {
                        spacing: 6
                        KavendumIcon { name: "restart_alt"; size: 18; color: Theme.primary }
                        KavendumText { text: clearButton.text; color: Theme.primary; font.weight: 600 }
                    }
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

    // The export's modal progress: a tap outside does not close it.
    Popup {
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: viewModel.exporting
        width: Math.min(parent.width - 48, 420)
        padding: 20
        background: Rectangle { radius: 16; color: Theme.cardSurface }
        contentItem: KavendumRunProgress {
            objectName: "toolRunProgress"
            known: viewModel.progressKnown
            value: viewModel.progressValue
            percentText: viewModel.progressPercent
            timeLeftText: viewModel.progressTimeLeft
            label: qsTr("Exporting")
            onCancelRequested: viewModel.cancelExport()
        }
    }

    // The view model queues its messages: each shows for the standard time, then the next.
    PageSnackBar {
        id: snack
        objectName: "toolSnackBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacingLarge
        function showQueued() { if (viewModel.message.length > 0) show(viewModel.message, false) }
        Component.onCompleted: showQueued()
        onHidden: viewModel.messageShown()
        Connections {
            target: viewModel
            function onMessageChanged() { snack.showQueued() }
        }
    }
}
