import QtQuick
import Kavendum.Design
import Kavendum.Editor

// The project's items as a horizontal strip: tap to select, drag a handle to reorder, close to
// remove, tap the time to open the item's duration sheet.
Item {
    id: timeline
    objectName: "mediaTimeline"
    property bool compact: false
    readonly property real entryWidth: compact ? 76 : 96
    readonly property real pitch: entryWidth + 8
    readonly property var project: EditorProject.state
    readonly property alias sheet: sheet

    implicitHeight: compact ? 96 : 124
    implicitWidth: 400

    // A drop at `offset` pixels from where item `from` started: the gap index the controller
    // expects, counted before the item is taken out.
    function dropGap(from, offset) {
        return TimelineDrag.gapIndex(from, TimelineDrag.landingSlot(from, offset, pitch, project.mediaCount))
    }

    // The drag in progress: the entry, where it would land, the pointer's last offset and how
    // far the strip has scrolled since the drag began.
    property int dragFrom: -1
    property int dragSlot: -1
    property real dragOffset: 0
    property real scrollShift: 0
    readonly property real pointerX: dragFrom < 0 ? 0
        : dragFrom * pitch + entryWidth / 2 + dragOffset + scrollShift - list.contentX

    function dragMoved(from, offset) {
        if (dragFrom !== from) {
            dragFrom = from
            scrollShift = 0
        }
        dragOffset = offset
        dragSlot = TimelineDrag.landingSlot(from, offset + scrollShift, pitch, project.mediaCount)
    }
    // A cancelled drag snaps back: no gap, no scrolling, nothing moved.
    function dragCanceled() {
        dragFrom = -1
        dragSlot = -1
        scrollShift = 0
    }
    function dragEnded(from, offset) {
        const gap = dropGap(from, offset + scrollShift)
        dragFrom = -1
        dragSlot = -1
        scrollShift = 0
        if (gap !== from)
            EditorProject.reorderMedia(from, gap)
    }

    function openSheet(index) {
        EditorProject.selectMedia(index)
        const item = EditorProject.state.media[index]
        sheet.openFor(index, item)
    }

    ListView {
        id: list
        objectName: "timelineList"
        anchors.fill: parent
        orientation: ListView.Horizontal
        spacing: Theme.spacingSmall
        clip: false
        boundsBehavior: Flickable.StopAtBounds
        // Long timelines scroll without building a new entry for every one that comes into view.
        reuseItems: true
        model: timeline.project.media
        delegate: MediaThumb {
            required property int index
            required property var modelData
            position: index
            width: timeline.entryWidth
            height: list.height
            item: modelData
            selected: index === Math.max(0, Math.min(timeline.project.mediaCount - 1, timeline.project.selectedIndex))
            durationText: EditorProject.durationText(modelData.durationSeconds)
            selectAction: () => EditorProject.selectMedia(index)
            removeAction: () => EditorProject.removeMediaAt(index)
            editAction: () => timeline.openSheet(index)
            gapShift: timeline.dragFrom >= 0 ? TimelineDrag.shiftFor(index, timeline.dragFrom, timeline.dragSlot, timeline.pitch) : 0
            scrollShift: timeline.dragFrom === index ? timeline.scrollShift : 0
            onDraggingChanged: list.interactive = !dragging
            onDragMoved: offset => timeline.dragMoved(index, offset)
            onDragReleased: offset => timeline.dragEnded(index, offset)
            onDragCanceled: timeline.dragCanceled()
        }
    }

    // Near either end of the strip the drag scrolls it, and the dragged entry rides along.
    Timer {
        objectName: "timelineAutoScroll"
        interval: 16
        repeat: true
        running: timeline.dragFrom >= 0
        onTriggered: {
            const step = TimelineDrag.autoScrollStep(timeline.pointerX, list.width, 48, 12)
            if (step === 0)
                return
            const target = Math.max(0, Math.min(list.contentWidth - list.width, list.contentX + step))
            const moved = target - list.contentX
            if (moved === 0)
                return
            list.contentX = target
            timeline.scrollShift += moved
            timeline.dragSlot = TimelineDrag.landingSlot(timeline.dragFrom, timeline.dragOffset + timeline.scrollShift,
                                                         timeline.pitch, timeline.project.mediaCount)
        }
    }

    ClipDurationSheet { id: sheet }
}
