import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Kavendum.Design
import Kavendum.Editor
import Kavendum.Navigation

// "MP4 Preview" with the aspect · seconds · Fit/Fill line, and optionally "Change".
RowLayout {
    id: header
    property bool showChange: false

    spacing: 10
    KavendumIcon { name: "smart_display"; variant: "round"; size: 22; color: Theme.primary }
    ColumnLayout {
        spacing: 0
        KavendumText { text: qsTr("MP4 Preview"); font.pixelSize: 16; font.weight: 700 }
        KavendumText {
            objectName: "previewSubtitle"
            text: EditorProject.previewSubtitle
            color: Theme.mutedText
            font.pixelSize: 12
        }
    }
    Item { Layout.fillWidth: true }
    Button {
        FocusRing {}
        font.capitalization: Font.MixedCase
        visible: header.showChange
        flat: true
        text: qsTr("Change")
        Accessible.name: qsTr("Change")
        onClicked: Router.push("/choose-preset")
    }
}
