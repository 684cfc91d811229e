import QtQuick
import QtQuick.Layouts

// The place of a tool's action button: the button while idle, and while a run goes the run's
// progress with its Cancel in that same place, so nothing below moves. When a run starts, the
// page (`pageFlickable`) scrolls to show the progress. When it ends the button comes back disabled for
// a moment: a click meant for Cancel that lands late must not start a second run.
ColumnLayout {
    id: slot
    property bool running: false
    // The page the slot sits in, if it scrolls.
    property Flickable pageFlickable: null
    // The progress row, for the view to bind (known, value, texts, label, onCancelRequested).
    readonly property alias progress: progressRow
    // The action button and anything beside it, declared inside the slot.
    default property alias action: actionArea.data
    readonly property bool actionArmed: !running && !rearm.running

    spacing: 0

    ColumnLayout {
        id: actionArea
        objectName: "runSlotAction"
        Layout.fillWidth: true
        visible: !slot.running
        enabled: slot.actionArmed
        spacing: Theme.spacingSmall
    }
    KavendumRunProgress {
        id: progressRow
        objectName: "toolRunProgress"
        Layout.fillWidth: true
        // Never shorter than the button it stands in for, so the page does not jump.
        Layout.minimumHeight: actionArea.implicitHeight
        visible: slot.running
    }

    Timer {
        id: rearm
        interval: 700
    }
    onRunningChanged: {
        if (running)
            Qt.callLater(slot.showProgress)
        else
            rearm.restart()
    }

    function showProgress() {
        if (!pageFlickable)
            return
        const page = pageFlickable
        const top = slot.mapToItem(page.contentItem, 0, 0).y
        const bottom = top + slot.height
        const margin = 16
        if (bottom + margin > page.contentY + page.height)
            page.contentY = Math.min(bottom + margin - page.height, Math.max(0, page.contentHeight - page.height))
        else if (top - margin < page.contentY)
            page.contentY = Math.max(0, top - margin)
    }
}
