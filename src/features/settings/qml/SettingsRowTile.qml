import QtQuick
import QtQuick.Layouts
import Kavendum.Design

// A row: icon, title and a muted subtitle. With a tap action it is a button (mouse, Enter or
// Space once reached by Tab) with hover, press and focus feedback; otherwise it only informs.
Item {
    id: tile
    property string iconName
    property string title
    property string subtitle
    property var tapAction: null
    readonly property bool tappable: typeof tapAction === "function"

    implicitHeight: Math.max(56, texts.implicitHeight + 16)
    implicitWidth: 320
    activeFocusOnTab: tappable
    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: title
    Accessible.onPressAction: if (tappable) tapAction()
    Keys.onPressed: event => {
        if (tappable && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)) {
            event.accepted = true
            tapAction()
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusMedium
        visible: tile.tappable
        color: tapArea.pressed ? "#24FFFFFF" : tapArea.containsMouse ? "#12FFFFFF" : "transparent"
        border.width: tile.activeFocus ? 2 : 0
        border.color: Theme.accentViolet
    }
    MouseArea {
        id: tapArea
        anchors.fill: parent
        enabled: tile.tappable
        hoverEnabled: true
        cursorShape: tile.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: tile.tapAction()
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.listTile.horizontalInset + 4
        anchors.rightMargin: Theme.listTile.horizontalInset
        spacing: Theme.spacingLarge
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
