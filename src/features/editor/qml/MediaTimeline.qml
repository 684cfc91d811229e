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
        const count = project.mediaCount
        const slot = Math.max(0, Math.min(count - 1, Math.round(from + offset / pitch)))
        return slot > from ? slot + 1 : slot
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
        spacing: 8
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
            onDraggingChanged: list.interactive = !dragging
            onDragReleased: offset => {
                const gap = timeline.dropGap(index, offset)
                if (gap !== index) EditorProject.reorderMedia(index, gap)
            }
        }
    }

    ClipDurationSheet { id: sheet }
}
