import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtMultimedia
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Library

// One library video: it plays in a loop and can be saved, shared or deleted.
Page {
    id: screen
    objectName: "galleryVideoScreen"
    property var record
    // Absent until set up; handed to the panel.
    property MediaPlayer player: null
    signal closed()

    readonly property alias viewModel: model
    background: Rectangle { color: Theme.pageBackground }
    // Laid over the library like a pushed page, so it takes the keys a page would.
    focus: true
    Keys.onEscapePressed: screen.closed()
    // The player's keys (Space, arrows, M) work as soon as the screen opens; Escape still
    // reaches the screen through the panel.
    onActiveFocusChanged: if (activeFocus) playerPanel.forceActiveFocus()
    Keys.onBackPressed: screen.closed()

    GalleryVideoViewModel {
        id: model
        record: screen.record
        onMessageRequested: (text, settingsAction) => snack.show(text, settingsAction)
        onCloseRequested: screen.closed()
        // The file is still there: play it again.
        onDeleteFailed: {
            screen.playerSetUp = false
            screen.setUpPlayer()
        }
    }

    // Set up once: open, loop and play. A file that cannot be played leaves the panel in its
    // disabled look; save, share and delete still work.
    Component {
        id: playerComponent
        MediaPlayer {
            loops: MediaPlayer.Infinite
            audioOutput: AudioOutput {}
        }
    }
    property bool playerSetUp: false
    function setUpPlayer() {
        if (playerSetUp || !record)
            return
        playerSetUp = true
        const created = playerComponent.createObject(screen, { source: model.outputUrl })
        if (created) {
            player = created
            created.play()
        }
    }
    onRecordChanged: Qt.callLater(setUpPlayer)
    Component.onCompleted: setUpPlayer()
    Component.onDestruction: releasePlayer()

    function releasePlayer() {
        const current = screen.player
        screen.player = null
        if (current !== null)
            screen.dispose(current)
    }
    function dispose(current) {
        current.stop()
        current.source = ""
        current.destroy()
    }

    header: ToolBar {
        Material.background: Theme.appBar.background
        Material.foreground: Theme.appBar.foreground
        RowLayout {
            anchors.fill: parent
            IconButton {
                Accessible.name: qsTr("Back")
                iconName: "arrow_back"
                iconVariant: "round"
                iconSize: 24
                onClicked: screen.closed()
            }
            KavendumText {
                Layout.fillWidth: true
                text: qsTr("Video")
                font: Theme.titleLarge
            }
            IconButton {
                objectName: "deleteVideoButton"
                enabled: !model.deleting
                Accessible.name: qsTr("Delete")
                toolTip: qsTr("Delete")
                iconName: "delete"
                iconVariant: "round"
                iconSize: 24
                onClicked: confirmDelete.open()
            }
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(scroller.width - 32, 720)
            x: (scroller.width - width) / 2
            y: 16
            spacing: Theme.spacingMedium
            KavendumText {
                Layout.fillWidth: true
                text: model.heading
                font: Theme.headlineSmall
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            KavendumText { text: model.details; color: Theme.mutedText }
            KavendumVideoPlayerPanel {
                id: playerPanel
                objectName: "libraryPlayerPanel"
                Layout.fillWidth: true
                player: screen.player
                panelHeight: 340
            }
            Button {
                FocusRing {}
                id: saveButton
                objectName: "saveVideoButton"
                Layout.fillWidth: true
                highlighted: true
                enabled: !model.saving
                Material.accent: Theme.accentViolet
                text: model.saving ? "Saving…" : "Save to Camera Roll"
                Accessible.name: text
                contentItem: RowLayout {
                    spacing: Theme.spacingSmall
                    Item { Layout.fillWidth: true }
                    BusyIndicator { visible: model.saving; running: visible; implicitWidth: 18; implicitHeight: 18 }
                    KavendumIcon { visible: !model.saving; name: "download"; variant: "round"; size: 18; color: "white" }
                    KavendumText { text: saveButton.text; color: "white"; font: Theme.titleMedium }
                    Item { Layout.fillWidth: true }
                }
                onClicked: model.save()
            }
            Button {
                FocusRing {}
                id: shareButton
                objectName: "shareVideoButton"
                Layout.fillWidth: true
                text: qsTr("Share")
                Accessible.name: text
                background: Rectangle {
                    implicitHeight: 48
                    radius: Theme.outlinedButton.radius
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.scheme.outline
                }
                contentItem: RowLayout {
                    spacing: Theme.spacingSmall
                    Item { Layout.fillWidth: true }
                    KavendumIcon { name: "share"; variant: "round"; size: 18; color: Theme.primary }
                    KavendumText { text: qsTr("Share"); color: Theme.primary; font: Theme.titleMedium }
                    Item { Layout.fillWidth: true }
                }
                onClicked: model.share(shareButton)
            }
        }
    }

    Dialog {
        id: confirmDelete
        objectName: "deleteVideoDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        // The library shows this screen in the overlay above its popups; the dialog and its
        // veil must stack above the screen itself.
        z: 20
        // The dark theme's veil; the default one washes the screen out in grey.
        Overlay.modal: Rectangle { color: "#99000000" }
        width: Math.min(parent ? parent.width - 48 : 400, 420)
        title: qsTr("Delete local video?")
        Material.background: Theme.raisedSurface
        KavendumText {
            width: confirmDelete.availableWidth
            wrapMode: Text.Wrap
            color: Theme.mutedText
            text: model.deleteNote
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
                id: confirmDeleteButton
                objectName: "confirmDeleteVideoButton"
                highlighted: true
                text: qsTr("Delete")
                font.capitalization: Font.MixedCase
                Accessible.name: text
                Material.accent: Theme.scheme.errorContainer
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                contentItem: Row {
                    spacing: 6
                    KavendumIcon {
                        objectName: "confirmDeleteIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        name: "delete"
                        variant: "round"
                        size: 18
                        color: Theme.scheme.contentOnErrorContainer
                    }
                    KavendumText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: confirmDeleteButton.text
                        font: confirmDeleteButton.font
                        color: Theme.scheme.contentOnErrorContainer
                    }
                }
            }
        }
        // Keys go back to the screen, so Escape still closes it after a cancel or a failed delete.
        onClosed: screen.forceActiveFocus()
        onAccepted: {
            if (model.deleting)
                return
            // Let go of the file before it is deleted.
            screen.releasePlayer()
            model.deleteVideo()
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
