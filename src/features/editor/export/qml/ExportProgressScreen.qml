import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Navigation
import Kavendum.Export

// Route "/export": starts an export of the current project once shown, follows it and moves on
// to the result page when it succeeds.
SidebarScaffold {
    id: screen
    objectName: "exportProgressScreen"
    title: qsTr("Export")
    appBar: ToolBar {
        Material.background: Theme.appBar.background
        Material.foreground: Theme.appBar.foreground
        KavendumText {
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            text: qsTr("Generating")
            font: Theme.titleLarge
        }
    }

    readonly property var exportState: ExportController.state
    property bool leaving: false

    function leave() {
        if (leaving)
            return
        const afterCancel = () => {
            if (!screen)
                return
            if (Router.canPop)
                Router.pop()
            else
                Router.go("/home")
        }
        if (exportState.running) {
            leaving = true
            ExportController.cancelFromQml().then(afterCancel)
        } else {
            afterCancel()
        }
    }

    Connections {
        target: ExportController
        function onStateChanged() {
            if (ExportController.state.finished && ExportController.state.outputPath.length > 0)
                Router.replace("/preview")
        }
    }

    // After the first frame, so the screen is up before the work starts.
    Timer {
        interval: 0
        running: true
        onTriggered: ExportController.startCurrentProject()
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
            width: Math.min(scroller.width - 40, 680)
            x: (scroller.width - width) / 2
            y: 24
            spacing: 20

            PromotionsSlot {
                Layout.fillWidth: true
                placement: screen.desktop ? "USER_DASHBOARD_LEFT" : "HOME_BANNER"
            }

            Rectangle {
                id: card
                objectName: "exportStatusCard"
                Layout.fillWidth: true
                implicitHeight: cardColumn.implicitHeight + 48
                radius: Theme.radiusXLarge
                color: Theme.glowCardFill
                border.width: 1
                border.color: Theme.hairline

                ColumnLayout {
                    id: cardColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: Theme.spacingXLarge
                    spacing: 14

                    Item {
                        objectName: "exportStatusBadge"
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 72
                        implicitHeight: 72
                        // Two surfaces rather than a gradient swapped for a colour: a binding
                        // that swaps them leaves the badge unfilled.
                        Rectangle {
                            anchors.fill: parent
                            radius: 22
                            visible: !screen.exportState.failed
                            gradient: Theme.actionGradient
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 22
                            visible: screen.exportState.failed
                            color: "#7F1D1D"
                        }
                        KavendumIcon {
                            anchors.centerIn: parent
                            name: screen.exportState.failed ? "error_outline" : "movie"
                            variant: "round"
                            size: 34
                            color: "white"
                        }
                    }
                    KavendumText {
                        objectName: "exportStatusTitle"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: screen.exportState.statusTitle
                        font: Theme.headlineSmall
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    KavendumText {
                        objectName: "exportStatusMessage"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: screen.exportState.statusMessage
                        color: Theme.mutedText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    ProgressBar {
                        objectName: "exportProgressBar"
                        Layout.fillWidth: true
                        Layout.topMargin: 6
                        visible: screen.exportState.running
                        // Indeterminate until the engine knows how long the work is.
                        indeterminate: !screen.exportState.progressKnown
                        from: 0
                        to: 1
                        value: screen.exportState.progressValue
                        Material.accent: Theme.accentViolet
                        Accessible.role: Accessible.ProgressBar
                        Accessible.name: qsTr("Export progress")
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        visible: screen.exportState.progressKnown
                        KavendumText {
                            objectName: "exportProgressPercent"
                            text: screen.exportState.progressPercent
                            font: Theme.titleMedium
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Item { Layout.fillWidth: true }
                        KavendumText {
                            objectName: "exportTimeLeft"
                            text: screen.exportState.progressTimeLeft
                            color: Theme.mutedText
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }

            Button {
                FocusRing {}
                objectName: "exportLeaveButton"
                Layout.alignment: Qt.AlignHCenter
                flat: true
                enabled: !screen.leaving
                text: screen.exportState.leaveLabel
                icon.source: ""
                Accessible.name: text
                contentItem: RowLayout {
                    spacing: Theme.spacingSmall
                    KavendumIcon {
                        name: screen.exportState.running ? "close" : "arrow_back"
                        variant: "round"
                        size: 18
                        color: Theme.primary
                    }
                    KavendumText {
                        text: screen.exportState.leaveLabel
                        color: Theme.primary
                        font: Theme.titleMedium
                    }
                }
                onClicked: screen.leave()
            }
        }
    }
}
