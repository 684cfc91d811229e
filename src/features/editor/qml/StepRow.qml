import QtQuick
import QtQuick.Layouts
import Kavendum.Design

// A tappable step of the narrow flow: icon, title, subtitle and a chevron.
KavendumGlassCard {
    id: step
    property string iconName
    property string title
    property string subtitle

    accessibleName: title
    implicitHeight: 76

    RowLayout {
        anchors.fill: parent
        spacing: 14
        Rectangle {
            width: 44
            height: 44
            radius: Theme.radiusMediumLarge
            color: Qt.rgba(0x8B / 255, 0x5C / 255, 0xF6 / 255, 0.18)
            KavendumIcon { anchors.centerIn: parent; name: step.iconName; variant: "round"; size: 24; color: Theme.primary }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            KavendumText {
                objectName: "title"
                Layout.fillWidth: true
                text: step.title
                font.pixelSize: 16
                font.weight: 700
                elide: Text.ElideRight
            }
            KavendumText {
                objectName: "subtitle"
                Layout.fillWidth: true
                text: step.subtitle
                color: Theme.mutedText
                font.pixelSize: 13
                elide: Text.ElideRight
            }
        }
        KavendumIcon { name: "chevron_right"; variant: "round"; size: 24; color: Theme.mutedText }
    }
}
