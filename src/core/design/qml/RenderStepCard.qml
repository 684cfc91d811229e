import QtQuick
import QtQuick.Layouts

// One numbered step of a form: badge, title, optional tag, the body and an optional footnote.
Rectangle {
    id: card
    property string stepNumber
    property string title
    // Empty: no tag pill.
    property string tagLabel
    // Empty: no footnote.
    property string footnote
    default property alias body: bodyHolder.data

    implicitWidth: column.implicitWidth + 48
    implicitHeight: column.implicitHeight + 48
    radius: Theme.radiusXLarge
    color: Theme.panelFill
    border.width: 1
    border.color: Theme.hairline

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Theme.spacingXLarge
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingSmall
            RenderNumberBadge { number: card.stepNumber }
            KavendumText {
                objectName: "title"
                Layout.fillWidth: true
                text: card.title
                font.pixelSize: 16
                font.weight: 700
                elide: Text.ElideRight
            }
            RenderTagPill {
                objectName: "tag"
                visible: card.tagLabel.length > 0
                label: card.tagLabel
            }
        }
        Item {
            id: bodyHolder
            Layout.fillWidth: true
            Layout.topMargin: 16
            Layout.preferredHeight: childrenRect.height
            implicitWidth: childrenRect.width
        }
        KavendumText {
            objectName: "footnote"
            Layout.fillWidth: true
            Layout.topMargin: 16
            visible: card.footnote.length > 0
            text: card.footnote
            color: Theme.mutedText
            font.pixelSize: 12
            wrapMode: Text.Wrap
        }
        // A card stretched beside a taller one keeps its title and body at the top.
        Item { Layout.fillHeight: true }
    }
}
