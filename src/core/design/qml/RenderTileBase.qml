import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QtQuick.Controls.Material.impl

// A tappable tile with a check box, a title and a subtitle; the select and format tiles differ
// only in whether their texts wrap.
T.AbstractButton {
    FocusRing {}
    id: tile
    property string title
    property string subtitle
    property bool selected: false
    property var tapAction: null
    property bool wrapTexts: false

    hoverEnabled: true
    padding: 14
    implicitWidth: 200
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    Accessible.role: Accessible.CheckBox
    Accessible.name: title
    Accessible.checkable: true
    Accessible.checked: selected
    onClicked: if (typeof tapAction === "function") tapAction()

    background: Rectangle {
        radius: Theme.radiusMediumLarge
        color: tile.selected ? Qt.rgba(0x8B / 255, 0x5C / 255, 0xF6 / 255, 0.12) : Theme.deepFill
        // Reached by Tab: a thicker violet ring, whether selected or not.
        border.width: tile.visualFocus ? 2.5 : tile.selected ? 1.5 : 1
        border.color: tile.selected || tile.visualFocus ? Theme.accentViolet : Theme.hairline
        Behavior on color { ColorAnimation { duration: Theme.surfaceAnimationMs } }
        Behavior on border.color { ColorAnimation { duration: Theme.surfaceAnimationMs } }
        Ripple {
            anchors.fill: parent
            clipRadius: 14
            pressed: tile.pressed
            anchor: tile
            active: tile.down || tile.visualFocus || tile.hovered
            color: "#22FFFFFF"
        }
    }

    contentItem: RowLayout {
        spacing: 10
        Rectangle {
            objectName: "checkBox"
            Layout.alignment: Qt.AlignVCenter
            width: 22
            height: 22
            radius: 6
            color: tile.selected ? Theme.accentViolet : "transparent"
            border.width: tile.selected ? 0 : 1.5
            border.color: Theme.checkBorder
            Behavior on color { ColorAnimation { duration: Theme.surfaceAnimationMs } }
            KavendumIcon {
                anchors.centerIn: parent
                visible: tile.selected
                name: "check"
                variant: "round"
                size: 15
                color: "white"
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            KavendumText {
                objectName: "title"
                Layout.fillWidth: true
                text: tile.title
                color: tile.selected ? Theme.accentViolet : Theme.bodyText
                font.weight: 700
                wrapMode: tile.wrapTexts ? Text.Wrap : Text.NoWrap
                elide: tile.wrapTexts ? Text.ElideNone : Text.ElideRight
                maximumLineCount: tile.wrapTexts ? 100 : 1
            }
            KavendumText {
                objectName: "subtitle"
                Layout.fillWidth: true
                visible: tile.subtitle.length > 0
                text: tile.subtitle
                color: Theme.mutedText
                font.pixelSize: 12
                wrapMode: tile.wrapTexts ? Text.Wrap : Text.NoWrap
                elide: tile.wrapTexts ? Text.ElideNone : Text.ElideRight
                maximumLineCount: tile.wrapTexts ? 100 : 1
            }
        }
    }
}
