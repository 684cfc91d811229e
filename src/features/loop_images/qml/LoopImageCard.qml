import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Qt5Compat.GraphicalEffects
import Kavendum.Design
import Kavendum.LoopImages

// One image of the batch: the picture cropped to fill, its status, remove (only while nothing
// runs), its name and, once rendered, share.
Item {
    id: card
    required property string itemId
    required property string name
    required property url imageUrl
    required property string badgeText
    required property string badgeColor
    required property bool rendering
    required property string resultPath
    required property bool canShare
    // The share rendered while this image renders, -1 otherwise.
    required property real progress
    required property string progressText
    property LoopImagesViewModel viewModel

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusMediumLarge
        color: Theme.deepFill
        border.width: 1
        border.color: Theme.hairline
    }

    Item {
        id: picture
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: footer.top
        anchors.margins: 1
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle { width: picture.width; height: picture.height; radius: 13 }
        }
        Rectangle { anchors.fill: parent; color: Theme.raisedSurface }
        Image {
            anchors.fill: parent
            source: card.imageUrl
            fillMode: Image.PreserveAspectCrop
            autoTransform: true
            asynchronous: true
            sourceSize.width: 360
            Accessible.ignored: true
        }
    }

    LoopStatusBadge {
        anchors.left: picture.left
        anchors.bottom: picture.bottom
        anchors.margins: Theme.spacingSmall
        text: card.progressText.length > 0 ? card.badgeText + " \u00b7 " + card.progressText : card.badgeText
        color: card.badgeColor
        spinner: card.rendering
    }

    // How far this image has come, along the picture's bottom edge.
    Rectangle {
        objectName: "loopItemProgress"
        visible: card.progress >= 0
        anchors.left: picture.left
        anchors.bottom: picture.bottom
        height: 4
        width: picture.width * Math.max(0, Math.min(1, card.progress))
        color: Theme.accentViolet
        Accessible.ignored: true
    }

    T.AbstractButton {
        FocusRing {}
        anchors.right: picture.right
        anchors.top: picture.top
        anchors.margins: 6
        visible: !(card.viewModel && card.viewModel.running)
        implicitWidth: 28
        implicitHeight: 28
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Remove %1").arg(card.name)
        onClicked: if (card.viewModel) card.viewModel.remove(card.itemId)
        background: Rectangle {
            radius: width / 2
            color: parent.hovered ? "#CC000000" : "#99000000"
        }
        contentItem: KavendumIcon { name: "close"; variant: "round"; size: 16; color: "white" }
    }

    RowLayout {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 10
        anchors.rightMargin: 4
        height: 36
        spacing: 2
        KavendumText {
            Layout.fillWidth: true
            text: card.name
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        IconButton {
            id: shareButton
            visible: card.canShare
            implicitWidth: 32
            implicitHeight: 32
            padding: 0
            iconName: "share"
            iconVariant: "round"
            iconSize: 18
            iconColor: Theme.primary
            toolTip: qsTr("Share video")
            Accessible.name: qsTr("Share %1").arg(card.name)
            onClicked: if (card.viewModel) card.viewModel.share(shareButton, card.resultPath)
        }
    }
}
