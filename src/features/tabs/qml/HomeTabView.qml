import QtQuick
import Kavendum.Navigation

// The view of one home tab, from its feature module, or a placeholder titled with its label.
// A change of tab builds the new view afresh, even when both are placeholders.
Loader {
    id: view
    property int tabIndex: 0

    objectName: "homeTabView:" + tabIndex
    onTabIndexChanged: reload()
    Component.onCompleted: reload()
    onLoaded: if (item.hasOwnProperty("title") && HomeTabs.viewUrl(tabIndex).length === 0)
        item.title = HomeTabs.label(tabIndex)

    function reload() {
        const url = HomeTabs.viewUrl(tabIndex)
        source = ""
        source = url.length > 0 ? url : "TabPlaceholder.qml"
    }
}
