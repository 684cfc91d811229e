import QtQuick
import Kavendum.Navigation

// The view of one home tab, from its feature module, or a placeholder titled with its label.
// A change of tab builds the new view afresh, even when both are placeholders. Only the view
// shown when the frame appears is built at once; every later one is built asynchronously, so a
// tab's first visit never stalls a frame, and a view not yet wanted is not built at all.
Loader {
    id: view
    property int tabIndex: 0
    // False until the view is first shown; once built, the view stays.
    property bool wanted: true
    property bool appeared: false

    objectName: "homeTabView:" + tabIndex
    asynchronous: appeared
    onTabIndexChanged: if (appeared) reload()
    onWantedChanged: if (wanted && source.toString().length === 0) reload()
    Component.onCompleted: {
        if (wanted)
            reload()
        appeared = true
    }
    onLoaded: if (item.hasOwnProperty("title") && HomeTabs.viewUrl(tabIndex).length === 0)
        item.title = HomeTabs.label(tabIndex)

    function reload() {
        const url = HomeTabs.viewUrl(tabIndex)
        source = ""
        source = url.length > 0 ? url : "TabPlaceholder.qml"
    }
}
