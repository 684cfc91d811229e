import QtQuick
import Kavendum.Navigation

// The view of one home tab, from its feature module, or a placeholder titled with its label.
Loader {
    id: view
    property int tabIndex: 0
    readonly property string viewUrl: HomeTabs.viewUrl(tabIndex)

    objectName: "homeTabView:" + tabIndex
    source: viewUrl.length > 0 ? viewUrl : "TabPlaceholder.qml"
    onLoaded: if (viewUrl.length === 0) item.title = HomeTabs.label(tabIndex)
}
