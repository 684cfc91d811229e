import QtQuick
import QtQuick.Layouts
import Kavendum.Design

// One introduction page, centred: the mark (first page only), the glowing accent circle with
// the page's icon, the title and the text.
Item {
    id: slide
    property string iconName
    property string title
    property string text
    property color accent
    property bool showsMark: false

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(slide.width - 48, 460)
        spacing: 0

        KavendumMark {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 28
            size: 64
            visible: slide.showsMark
        }
        Item {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 36
            implicitWidth: 128
            implicitHeight: 128
            GlowShadow {
                radius: 64
                color: Qt.rgba(slide.accent.r, slide.accent.g, slide.accent.b, 0.45)
                blur: 44
                grow: 2
            }
            Rectangle {
                objectName: "slideCircle"
                anchors.fill: parent
                radius: width / 2
                color: Qt.rgba(slide.accent.r, slide.accent.g, slide.accent.b, 0.16)
                border.width: 1
                border.color: Qt.rgba(slide.accent.r, slide.accent.g, slide.accent.b, 0.55)
            }
            KavendumIcon {
                anchors.centerIn: parent
                name: slide.iconName
                variant: "round"
                size: 56
                color: slide.accent
            }
        }
        KavendumText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: slide.title
            font: Theme.headlineMedium
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        KavendumText {
            Layout.fillWidth: true
            Layout.topMargin: 14
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: slide.text
            color: Theme.mutedText
            font: Theme.bodyLarge
            lineHeight: Theme.lineHeights.bodyLarge
        }
    }
}
