import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design

// A titled switch. Anchored rather than laid out in a row: the switch settles its height after
// the first layout pass, and a row placed it once by a stale height, over what follows.
Item {
    id: row
    property string title: ""
    property string subtitle: ""
    property bool checked: false
    property bool switchEnabled: true
    property var toggleAction: null

    objectName: "muteRow"
    implicitHeight: Math.max(texts.implicitHeight, toggle.implicitHeight)

    ColumnLayout {
        id: texts
        anchors.left: parent.left
        anchors.right: toggle.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        KavendumText { Layout.fillWidth: true; text: row.title; font.weight: 600 }
        KavendumText { Layout.fillWidth: true; text: row.subtitle; color: Theme.mutedText; font.pixelSize: 12; wrapMode: Text.Wrap }
    }
    Switch {
        id: toggle
        objectName: "muteSwitch"
        FocusRing {}
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        checked: row.checked
        enabled: row.switchEnabled
        Accessible.name: row.title
        onToggled: row.toggleAction(checked)
    }
}
