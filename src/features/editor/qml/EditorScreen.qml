import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Editor
import Kavendum.Navigation

// The editor as a pushed page: an app bar titled "Create" over the editor view.
Page {
    id: screen
    objectName: "editorScreen"
    background: Rectangle { color: Theme.pageBackground }
    header: PageHeaderBar { title: qsTr("Create") }
    EditorView { anchors.fill: parent }
}
