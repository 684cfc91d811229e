import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtMultimedia
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Navigation
import Kavendum.HtmlToVideo

// The "HTML" tab: pasted markup, an .html file or a web address rendered into an MP4 by the
// backend, previewed here and saved or shared.
Rectangle {
    id: view
    objectName: "htmlToVideoView"
    readonly property bool desktop: LayoutRule.useDesktopLayout(Window.width)
    readonly property alias viewModel: model
    // The result player; absent while there is no result file.
    property MediaPlayer player: null

    color: Theme.pageBackground
    Accessible.name: qsTr("HTML")
    // The frame sets these too; here they keep the tab right when shown on its own.
    Material.theme: Material.Dark
    Material.accent: Theme.accentViolet

    HtmlToVideoViewModel {
        id: model
        onSnackMessage: message => snack.show(message)
        onPlayerPathChanged: view.syncPlayer()
    }
    ViewShortcuts {
        openAction: () => {
            model.setInputMode(1)
            model.pickFile()
        }
        runAction: () => { if (!model.running) model.startConvert() }
    }

    Component {
        id: playerComponent
        MediaPlayer {
            loops: MediaPlayer.Infinite
            audioOutput: AudioOutput {}
        }
    }

    // A new result gets a new looping player, which then replaces the old one; no result
    // forgets the player before releasing it.
    function syncPlayer() {
        const old = player
        if (model.playerPath.length === 0) {
            player = null
        } else {
            const created = playerComponent.createObject(view, { source: model.playerUrl })
            if (created)
                created.play()
            player = created
        }
        if (old !== null)
            release(old)
    }
    function release(current) {
        current.stop()
        current.source = ""
        current.destroy()
    }
    Component.onCompleted: if (model.playerPath.length > 0) syncPlayer()
    Component.onDestruction: {
        const current = player
        player = null
        if (current !== null)
            release(current)
    }

    Component {
        id: settingsComponent
        HtmlSettingsColumn { viewModel: model; desktop: view.desktop }
    }
    Component {
        id: previewComponent
        HtmlPreviewPane { viewModel: model; player: view.player }
    }
    Component {
        id: actionsComponent
        ColumnLayout {
            spacing: Theme.spacingLarge
            HtmlConvertBar { Layout.fillWidth: true; viewModel: model }
            HtmlResultActions { Layout.fillWidth: true; viewModel: model; visible: model.hasResult }
            PromotionsSlot { Layout.fillWidth: true; placement: "USER_DASHBOARD_LEFT" }
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: view.desktop ? desktopLayout : narrowLayout
    }

    Component {
        id: desktopLayout
        RowLayout {
            id: columns
            spacing: 40
            readonly property real share: (width - spacing) / 9
            Item {
                Layout.fillHeight: true
                Layout.topMargin: 40
                Layout.bottomMargin: 40
                Layout.leftMargin: 40
                Layout.preferredWidth: columns.share * 5 - 40
                Flickable {
                    id: settingsScroller
                    anchors.fill: parent
                    contentWidth: width
                    contentHeight: settingsLoader.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    ScrollBar.vertical: ScrollBar {}
                    Loader {
                        id: settingsLoader
                        width: settingsScroller.width - 12
                        sourceComponent: settingsComponent
                    }
                }
            }
            ColumnLayout {
                Layout.fillHeight: true
                Layout.topMargin: 40
                Layout.bottomMargin: 40
                Layout.rightMargin: 40
                Layout.preferredWidth: columns.share * 4 - 40
                spacing: Theme.spacingLarge
                Loader {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    sourceComponent: previewComponent
                }
                Loader {
                    Layout.fillWidth: true
                    sourceComponent: actionsComponent
                }
            }
        }
    }

    Component {
        id: narrowLayout
        Flickable {
            id: scroller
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
                spacing: Theme.spacingLarge
                Loader { Layout.fillWidth: true; sourceComponent: settingsComponent }
                Loader { Layout.fillWidth: true; Layout.preferredHeight: 380; sourceComponent: previewComponent }
                Loader { Layout.fillWidth: true; sourceComponent: actionsComponent }
            }
        }
    }

    PageSnackBar {
        id: snack
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spacingLarge
    }
}
