pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import QtQuick.Controls.Material.impl
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.LoopImages

// The batch's images: a count, then the drop area while empty, else the grid of cards.
Rectangle {
    id: panel
    required property LoopImagesViewModel viewModel
    property bool gridScrollsOnItsOwn: false

    radius: Theme.radiusXLarge
    color: Theme.panelFill
    border.width: 1
    border.color: Theme.hairline
    implicitHeight: content.implicitHeight + 2 * content.anchors.margins

    FileDropArea {
        target: panel
        radius: Theme.radiusXLarge
        enabledForDrop: panel.viewModel.canAdd
        hint: qsTr("Drop images")
        dropAction: () => panel.viewModel.pickImages()
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: Theme.spacingLarge
        spacing: Theme.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            RenderTagPill { objectName: "countTag"; label: panel.viewModel.countTag }
            Item { Layout.fillWidth: true }
            KavendumText {
                visible: panel.viewModel.running
                text: qsTr("Rendering…")
                color: Theme.accentViolet
                font.pixelSize: 12
                font.weight: 700
            }
        }

        T.AbstractButton {
            FocusRing {}
            id: emptyDrop
            visible: !panel.viewModel.hasItems
            Layout.fillWidth: true
            Layout.fillHeight: panel.gridScrollsOnItsOwn
            Layout.preferredHeight: 220
            Layout.minimumHeight: 180
            hoverEnabled: true
            text: qsTr("Drop images or click to add")
            Accessible.role: Accessible.Button
            Accessible.name: text
            onClicked: panel.viewModel.pickImages()
            background: Rectangle {
                radius: Theme.radiusLarge
                color: emptyDrop.hovered ? Theme.raisedSurface : Theme.deepFill
                border.width: 1.5
                border.color: emptyDrop.hovered ? Theme.accentViolet : Theme.hairline
                Ripple {
                    anchors.fill: parent
                    clipRadius: 16
                    pressed: emptyDrop.pressed
                    anchor: emptyDrop
                    active: emptyDrop.down || emptyDrop.hovered
                    color: "#22FFFFFF"
                }
            }
            contentItem: Item {
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 32
                    spacing: Theme.spacingSmall
                    KavendumIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "add_photo_alternate"
                        variant: "round"
                        size: 40
                        color: Theme.accentViolet
                    }
                    KavendumText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: emptyDrop.text
                        font.pixelSize: 15
                        font.weight: 700
                        wrapMode: Text.Wrap
                    }
                    KavendumText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("JPG · PNG · WebP — each becomes its own MP4")
                        color: Theme.mutedText
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        // The grid is 10 px wider than the panel's content so that a row of cards ends flush
        // with it: each cell holds a card and the gap after it.
        Item {
            id: gridHolder
            visible: panel.viewModel.hasItems
            readonly property var layout: panel.viewModel.cardGrid(width)
            Layout.fillWidth: true
            Layout.fillHeight: panel.gridScrollsOnItsOwn
            Layout.preferredHeight: panel.gridScrollsOnItsOwn ? -1 : grid.contentHeight
            GridView {
                id: grid
                objectName: "imageGrid"
                width: gridHolder.width + 10
                height: gridHolder.height
                interactive: panel.gridScrollsOnItsOwn
                clip: panel.gridScrollsOnItsOwn
                boundsBehavior: Flickable.StopAtBounds
                cellWidth: gridHolder.layout.cardWidth + 10
                cellHeight: gridHolder.layout.cardHeight + 10
                model: panel.viewModel.items
                ScrollBar.vertical: ScrollBar { visible: panel.gridScrollsOnItsOwn }
                delegate: LoopImageCard {
                    width: gridHolder.layout.cardWidth
                    height: gridHolder.layout.cardHeight
                    viewModel: panel.viewModel
                }
            }
        }
    }
}
