import QtQuick
import Kavendum.Design
import Kavendum.Navigation
import Kavendum.Widgets

// Takes files dragged from the file manager. Lay it over the control that picks files (`target`)
// and give it the same action the click runs: that action's pick takes the dropped files,
// filtered as the picker would filter them.
DropArea {
    id: zone
    objectName: "fileDropTarget"
    property Item target: null
    property var dropAction: null
    property real radius: 16
    property string hint: "Drop to add"
    property bool enabledForDrop: true
    // Set once created: a declaration inside a layout or a card body would otherwise be put
    // back there by its container.
    Component.onCompleted: if (target) parent = target
    onTargetChanged: if (target) parent = target
    anchors.fill: parent
    z: 10
    readonly property bool highlighted: containsDrag && accepting
    property bool accepting: false

    onEntered: drag => {
        zone.accepting = zone.enabledForDrop && drag.hasUrls && FileDropStage.carriesFiles(drag.urls)
        if (zone.accepting)
            drag.accept(Qt.CopyAction)
        else
            drag.accepted = false
    }
    onExited: zone.accepting = false
    onDropped: drop => {
        const take = zone.accepting
        zone.accepting = false
        if (!take || typeof zone.dropAction !== "function")
            return
        drop.accept(Qt.CopyAction)
        FileDropStage.offer(drop.urls)
        zone.dropAction()
        const skipped = FileDropStage.withdraw()
        if (skipped.length > 0)
            ToastCenter.show(skipped)
    }

    Rectangle {
        objectName: "fileDropHighlight"
        anchors.fill: parent
        visible: zone.highlighted
        radius: zone.radius
        // Nearly opaque: the hint replaces the target's own texts instead of mixing with them.
        color: Qt.rgba(0.10, 0.07, 0.20, 0.94)
        border.width: 2
        border.color: Theme.accentViolet
        z: 10

        Column {
            anchors.centerIn: parent
            spacing: Theme.spacingXSmall
            KavendumIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "file_download"
                variant: "round"
                size: 28
                color: Theme.primary
            }
            KavendumText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: zone.hint
                font.weight: 700
                font.pixelSize: 14
            }
        }
    }
}
