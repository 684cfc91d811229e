import QtQuick
import QtQuick.Layouts
import Kavendum.Design

// The action button, and while a run goes on its progress and Cancel in the button's place.
// When the run ends the button comes back disarmed for a moment, so a click meant for Cancel
// that lands late does not start a second run.
Item {
    id: area
    property bool running: false
    property bool canRun: false
    property string buttonText: ""
    property string buttonIcon: ""
    property string buttonAccessibleName: buttonText
    property string progressLabel: "Exporting"
    property bool progressKnown: false
    property real progressValue: 0
    property string progressPercent: ""
    property string progressTimeLeft: ""
    property var runAction: null
    property var cancelAction: null
    // Brought into view when a run starts.
    property Flickable scroller: null
    readonly property bool armed: !running && !settling.running

    implicitHeight: running ? progress.implicitHeight : button.implicitHeight

    onRunningChanged: {
        if (running) {
            if (scroller) Qt.callLater(area.showInScroller)
        } else {
            settling.restart()
        }
    }
    function showInScroller() {
        const top = area.mapToItem(scroller.contentItem, 0, 0).y
        const bottom = top + area.height + 16
        if (bottom > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(bottom - scroller.height, Math.max(0, scroller.contentHeight - scroller.height))
        else if (top < scroller.contentY)
            scroller.contentY = Math.max(0, top - 16)
    }
    Timer { id: settling; interval: 600 }

    KavendumPrimaryButton {
        id: button
        objectName: "toolRunButton"
        anchors.left: parent.left
        anchors.right: parent.right
        visible: !area.running
        iconName: area.buttonIcon
        text: area.buttonText
        Accessible.name: area.buttonAccessibleName
        pressAction: area.canRun && area.armed ? () => area.runAction() : null
    }
    KavendumRunProgress {
        id: progress
        objectName: "toolRunProgress"
        anchors.left: parent.left
        anchors.right: parent.right
        visible: area.running
        known: area.progressKnown
        value: area.progressValue
        percentText: area.progressPercent
        timeLeftText: area.progressTimeLeft
        label: area.progressLabel
        onCancelRequested: area.cancelAction()
    }
}
