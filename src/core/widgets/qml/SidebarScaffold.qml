import QtQuick
import QtQuick.Controls
import Kavendum.Design
import Kavendum.Navigation

// A pushed screen's frame: the desktop shell (no highlighted tab, no trailing action) from 900
// pixels up, else a plain page with the given app bar above the content.
Item {
    id: scaffold
    property string title
    // The narrow form's app bar.
    property Component appBar: null
    default property alias content: contentRoot.data
    readonly property bool desktop: LayoutRule.useDesktopLayout(Window.width)

    Loader {
        id: shell
        anchors.fill: parent
        active: scaffold.desktop
        sourceComponent: DesktopShell {
            title: scaffold.title
            selectedIndex: -1
        }
    }
    Page {
        id: page
        anchors.fill: parent
        visible: !scaffold.desktop
        // What the glass cards of the narrow form frost.
        readonly property Item glassBackdrop: narrowBackground.glassBackdrop
        background: WindowBackground {
            id: narrowBackground
            Rectangle { anchors.fill: parent; color: Theme.pageBackground }
        }
        header: Loader {
            sourceComponent: scaffold.appBar
            active: !scaffold.desktop && scaffold.appBar !== null
        }
        Item { id: narrowArea; anchors.fill: parent }
    }
    // Moves between the two forms, so the content is built once.
    Item {
        id: contentRoot
        parent: scaffold.desktop && shell.item ? shell.item.contentArea : narrowArea
        anchors.fill: parent
    }
}
