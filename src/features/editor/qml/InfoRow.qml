import QtQuick
import QtQuick.Layouts
import Kavendum.Design

// An icon, a name at the left and a value at the right, cut with an ellipsis.
RowLayout {
    id: row
    property string icon
    property string name
    property string value

    spacing: 10
    Accessible.role: Accessible.StaticText
    Accessible.name: name + ": " + value

    KavendumIcon { name: row.icon; variant: "round"; size: 18; color: Theme.primary }
    KavendumText {
        text: row.name
        color: Theme.mutedText
        font.weight: 500
    }
    KavendumText {
        objectName: "value"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignRight
        text: row.value
        font.weight: 700
        elide: Text.ElideRight
    }
}
