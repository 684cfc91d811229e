import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Library

// The library: every finished video as a card grid (640 wide and up) or a tile list, with a
// selection mode for deleting several at once.
Item {
    id: view
    objectName: "galleryView"

    readonly property alias viewModel: library
    readonly property bool grid: library.useCardGrid(width)

    GalleryViewModel { id: library }

    function open(id) {
        // Lifted into the window's overlay when opened: a binding made while the view was not
        // yet in a window would have left it without a parent, never drawn.
        videoScreen.parent = Overlay.overlay
        videoScreen.setSource("GalleryVideoScreen.qml", { record: library.record(id) })
    }
    function tapRecord(id) {
        if (library.tap(id))
            open(id)
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: library.loading
        running: visible
    }

    Flickable {
        id: emptyState
        objectName: "galleryEmptyState"
        anchors.fill: parent
        visible: !library.loading && library.empty
        contentWidth: width
        contentHeight: emptyColumn.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: emptyColumn
            width: Math.min(emptyState.width - 40, 640)
            x: (emptyState.width - width) / 2
            y: 24
            spacing: Theme.spacingMedium
            KavendumText { text: qsTr("Local library"); font: Theme.headlineSmall }
            KavendumText {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                color: Theme.mutedText
                text: qsTr("Exports are stored on this phone. Nothing here depends on cloud storage.")
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 8
                implicitHeight: emptyCard.implicitHeight + 48
                radius: Theme.radiusLarge
                color: Theme.glassCardFill
                border.width: 1
                border.color: Theme.hairline
                ColumnLayout {
                    id: emptyCard
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: Theme.spacingXLarge
                    spacing: Theme.spacingMedium
                    KavendumIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "video_library"
                        variant: "round"
                        size: 40
                        color: Theme.primary
                    }
                    KavendumText {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: qsTr("Videos you convert on this phone will appear here. Convert a photo to get started.")
                    }
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        visible: !library.loading && !library.empty
        spacing: 0

        // Selection bar.
        RowLayout {
            objectName: "selectionBar"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 8
            spacing: Theme.spacingSmall
            Button {
                FocusRing {}
                visible: library.selectionMode
                flat: true
                text: qsTr("Cancel")
                Accessible.name: text
                contentItem: KavendumText {
                    text: qsTr("Cancel")
                    color: Theme.primary
                    font: Theme.titleMedium
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: library.cancelSelection()
            }
            Item { Layout.fillWidth: true }
            KavendumText {
                objectName: "selectedCountText"
                visible: library.selectionMode
                text: library.selectedText
                color: Theme.mutedText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Button {
                FocusRing {}
                objectName: library.selectionMode ? "selectAllButton" : "selectButton"
                flat: true
                text: library.selectionMode ? library.allLabel : "Select"
                Accessible.name: text
                icon.source: ""
                contentItem: RowLayout {
                    spacing: 6
                    KavendumIcon {
                        name: library.selectionMode ? "select_all" : "checklist"
                        variant: "round"
                        size: 18
                        color: Theme.primary
                    }
                    KavendumText {
                        text: library.selectionMode ? library.allLabel : "Select"
                        color: Theme.primary
                        font: Theme.titleMedium
                    }
                }
                onClicked: library.selectionMode ? library.toggleAll() : library.startSelection()
            }
            IconButton {
                objectName: "deleteSelectedButton"
                visible: library.selectionMode
                enabled: library.selectedCount > 0
                Accessible.name: qsTr("Delete selected")
                toolTip: qsTr("Delete selected")
                iconName: "delete"
                iconVariant: "round"
                iconSize: 22
                iconColor: Theme.error
                onClicked: confirmDelete.open()
            }
        }

        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: view.grid ? cardGrid : tileList
        }
    }

    Component {
        id: cardGrid
        GridView {
            id: gridView
            objectName: "galleryGrid"
            clip: true
            cellWidth: 236 + 16
            cellHeight: 133 + 76
            leftMargin: 16
            rightMargin: 0
            model: library.records
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            header: KavendumText {
                width: gridView.width
                height: 36
                leftPadding: 16
                verticalAlignment: Text.AlignVCenter
                text: library.countHeader
                color: Theme.mutedText
            }
            footer: PromotionsSlot { width: gridView.width - 32; placement: "USER_DASHBOARD_LEFT" }
            delegate: Item {
                id: cell
                required property var modelData
                readonly property bool selected: library.selectionMode && library.selectedIds.indexOf(modelData.id) >= 0
                width: 236 + 16
                height: 133 + 76
                Rectangle {
                    id: card
                    objectName: "galleryCard"
                    width: 236
                    height: parent.height - 16
                    radius: Theme.radiusMediumLarge
                    color: Theme.glassCardFill
                    border.width: cell.selected ? 2 : 1
                    border.color: cell.selected ? Theme.accentViolet : Theme.hairline
                    clip: true
                    scale: cardPress.pressed ? 0.97 : 1
                    Behavior on scale { NumberAnimation { duration: 100 } }
                    Accessible.role: Accessible.Button
                    Accessible.name: cell.modelData.title
                    Accessible.onPressAction: view.tapRecord(cell.modelData.id)
                    Column {
                        width: parent.width
                        VideoThumbnail {
                            width: 236
                            height: 133
                            radius: Theme.radiusMediumLarge
                            path: cell.modelData.outputPath
                            atSeconds: cell.modelData.thumbnailAt
                        }
                        Item { width: 1; height: 8 }
                        KavendumText {
                            width: parent.width - 24
                            x: 12
                            text: cell.modelData.title
                            font: Theme.titleMedium
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        KavendumText {
                            width: parent.width - 24
                            x: 12
                            text: cell.modelData.subtitle
                            color: Theme.mutedText
                            font.pixelSize: 13
                        }
                    }
                    SelectionMark {
                        x: 10
                        y: 10
                        visible: library.selectionMode
                        selected: cell.selected
                    }
                    ItemDelegate {
                        FocusRing {}
                        id: cardPress
                        anchors.fill: parent
                        // Press and hover feedback over the whole card.
                        background: Rectangle {
                            radius: Theme.radiusMediumLarge
                            color: cardPress.pressed ? "#26FFFFFF" : cardPress.hovered ? "#10FFFFFF" : "transparent"
                        }
                        onClicked: view.tapRecord(cell.modelData.id)
                        onPressAndHold: library.longPress(cell.modelData.id)
                    }
                }
            }
        }
    }

    Component {
        id: tileList
        ListView {
            id: listView
            objectName: "galleryList"
            clip: true
            model: library.records
            spacing: Theme.spacingSmall
            topMargin: 8
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            footer: PromotionsSlot { width: listView.width - 24; x: 12; placement: "USER_DASHBOARD_LEFT" }
            delegate: ItemDelegate {
                id: tile
                objectName: "galleryTile"
                required property var modelData
                readonly property bool selected: library.selectionMode && library.selectedIds.indexOf(modelData.id) >= 0
                width: listView.width - 24
                x: 12
                height: 76
                highlighted: selected
                Accessible.name: modelData.title
                background: Rectangle {
                    radius: Theme.radiusMediumLarge
                    color: tile.selected ? Qt.rgba(0x8B / 255, 0x5C / 255, 0xF6 / 255, 0.22) : Theme.glassCardFill
                    border.width: 1
                    border.color: Theme.hairline
                }
                contentItem: RowLayout {
                    spacing: Theme.spacingMedium
                    Item {
                        Layout.preferredWidth: 52
                        Layout.preferredHeight: 52
                        SelectionMark {
                            anchors.centerIn: parent
                            visible: library.selectionMode
                            selected: tile.selected
                        }
                        VideoThumbnail {
                            anchors.fill: parent
                            visible: !library.selectionMode
                            radius: 10
                            path: tile.modelData.outputPath
                            atSeconds: tile.modelData.thumbnailAt
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        KavendumText {
                            Layout.fillWidth: true
                            text: tile.modelData.title
                            font: Theme.titleMedium
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        KavendumText {
                            Layout.fillWidth: true
                            text: tile.modelData.subtitle
                            color: Theme.mutedText
                            font.pixelSize: 13
                        }
                    }
                    KavendumIcon {
                        visible: !library.selectionMode
                        name: "chevron_right"
                        variant: "round"
                        size: 22
                        color: Theme.mutedText
                    }
                }
                onClicked: view.tapRecord(modelData.id)
                onPressAndHold: library.longPress(modelData.id)
            }
        }
    }

    Dialog {
        id: confirmDelete
        objectName: "deleteSelectedDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        // The dark theme's veil; the default one washes the screen out in grey.
        Overlay.modal: Rectangle { color: "#99000000" }
        width: Math.min(parent ? parent.width - 48 : 400, 420)
        title: library.deleteTitle
        Material.background: Theme.raisedSurface
        KavendumText {
            width: confirmDelete.availableWidth
            wrapMode: Text.Wrap
            text: library.deleteNote
            color: Theme.mutedText
        }
        footer: DialogButtonBox {
            Material.background: "transparent"
            Button {
                FocusRing {}
                flat: true
                text: qsTr("Cancel")
                font.capitalization: Font.MixedCase
                Accessible.name: text
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                FocusRing {}
                highlighted: true
                text: library.deleteAction
                font.capitalization: Font.MixedCase
                Accessible.name: text
                Material.accent: Theme.scheme.errorContainer
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        onAccepted: library.deleteSelected()
    }

    PageSnackBar {
        id: undoSnack
        objectName: "libraryUndoSnack"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        showMs: 8000
        onActionTriggered: {
            library.undoRemoval()
            dismiss()
        }
    }
    Connections {
        target: library
        function onRemovalUndoable(message) { undoSnack.show(message, true, "Undo") }
    }

    // The video screen, laid over the whole window like a pushed page.
    Loader {
        id: videoScreen
        objectName: "galleryVideoScreenLoader"
        anchors.fill: parent
        z: 10
        // Escape reaches the screen only while it holds the focus.
        onLoaded: item.forceActiveFocus()
        Connections {
            target: videoScreen.item
            ignoreUnknownSignals: true
            function onClosed() { videoScreen.source = "" }
        }
    }
}
