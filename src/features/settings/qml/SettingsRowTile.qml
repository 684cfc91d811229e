import QtQuick
import QtQuick.Layouts
import Kavendum.Design

// An informational row: icon, title and a muted subtitle. Not tappable.
Item {
    id: tile
    property string iconName
    property string title
    property string subtitle

    implicitHeight: Math.max(56, texts.implicitHeight + 16)
    implicitWidth: 320
    Accessible.role: Accessible.StaticText
    Accessible.name: title

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.listTile.horizontalInset + 4
        anchors.rightMargin: Theme.listTile.horizontalInset
        spacing: 16
        KavendumIcon {
            Layout.alignment: Qt.AlignVCenter
            name: tile.iconName
            size: 24
            color: Theme.listTile.iconColor
        }
        ColumnLayout {
            id: texts
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            KavendumText {
                Layout.fillWidth: true
                text: tile.title
                elide: Text.ElideRight
                font: Theme.bodyLarge
            }
            KavendumText {
                objectName: "rowSubtitle"
                Layout.fillWidth: true
                text: tile.subtitle
                color: Theme.mutedText
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.bodyMedium
            }
        }
    }
}
