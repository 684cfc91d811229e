pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.HtmlToVideo

// Step 1's body: the mode row and the input of the chosen mode.
ColumnLayout {
    id: source
    required property HtmlToVideoViewModel viewModel

    spacing: 14

    RenderPillSegmented {
        Layout.fillWidth: true
        options: ["Paste", "File", "URL"]
        selectedIndex: source.viewModel.inputMode
        changeAction: index => source.viewModel.setInputMode(index)
    }

    ScrollView {
        id: pasteScroller
        Layout.fillWidth: true
        visible: source.viewModel.inputMode === 0
        // Five to ten lines tall; longer markup scrolls.
        Layout.preferredHeight: Math.min(10, Math.max(5, pasteArea.lineCount)) * pasteMetrics.height
                                + pasteArea.topPadding + pasteArea.bottomPadding
        TextArea {
            id: pasteArea
            objectName: "pasteField"
            font.family: Theme.monoFontFamily
            font.pixelSize: 13
            color: Theme.bodyText
            padding: 12
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            Accessible.name: qsTr("HTML markup")
            background: Rectangle {
                radius: Theme.radiusMedium
                color: Theme.deepFill
                border.width: pasteArea.activeFocus ? 1.5 : 1
                border.color: pasteArea.activeFocus ? Theme.accentViolet : Theme.hairline
            }
            // Drawn here as plain text: the field's own placeholder would read the hint as markup.
            KavendumText {
                x: pasteArea.leftPadding
                y: pasteArea.topPadding
                visible: pasteArea.length === 0 && !pasteArea.preeditText
                text: qsTr("<html>\u2026</html>")
                textFormat: Text.PlainText
                color: Theme.mutedText
                font: pasteArea.font
            }
            // Set once: what the user types is the source of truth while the field lives.
            Component.onCompleted: text = source.viewModel.pastedText
            onTextChanged: source.viewModel.setPastedText(text)
        }
        FontMetrics { id: pasteMetrics; font: pasteArea.font }
    }

    Rectangle {
        id: dropArea
        objectName: "fileDropArea"
        Layout.fillWidth: true
        visible: source.viewModel.inputMode === 1
        implicitHeight: dropColumn.implicitHeight + 40
        radius: Theme.radiusMediumLarge
        color: dropTap.containsMouse ? Theme.raisedSurface : Theme.deepFill
        border.width: 1
        border.color: source.viewModel.hasPickedFile ? Theme.accentViolet : Theme.hairline
        Accessible.role: Accessible.Button
        Accessible.name: source.viewModel.dropAreaTitle
        Accessible.onPressAction: source.viewModel.pickFile()
        ColumnLayout {
            id: dropColumn
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 6
            KavendumIcon {
                Layout.alignment: Qt.AlignHCenter
                name: source.viewModel.hasPickedFile ? "description" : "upload_file"
                variant: "round"
                size: 32
                color: Theme.accentViolet
            }
            KavendumText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: source.viewModel.dropAreaTitle
                font.weight: 700
                elide: Text.ElideMiddle
            }
            KavendumText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("or click to browse \u00b7 .html .htm")
                color: Theme.mutedText
                font.pixelSize: 12
            }
        }
        FileDropArea {
            target: dropArea
            radius: Theme.radiusMediumLarge
            hint: qsTr("Drop an .html file")
            dropAction: () => source.viewModel.pickFile()
        }
        MouseArea {
            id: dropTap
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: source.viewModel.pickFile()
        }
    }

    TextField {
        id: urlField
        objectName: "urlField"
        Layout.fillWidth: true
        visible: source.viewModel.inputMode === 2
        placeholderText: qsTr("https://example.com/landing.html")
        placeholderTextColor: Theme.mutedText
        inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        font.family: Theme.fontFamily
        font.pixelSize: 14
        color: Theme.bodyText
        leftPadding: 40
        selectByMouse: true
        Accessible.name: qsTr("Page URL")
        background: Rectangle {
            implicitHeight: 48
            radius: Theme.radiusMedium
            color: Theme.deepFill
            border.width: urlField.activeFocus ? 1.5 : 1
            border.color: urlField.activeFocus ? Theme.accentViolet : Theme.hairline
            KavendumIcon {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "link"
                variant: "round"
                size: 20
                color: Theme.mutedText
            }
        }
        Component.onCompleted: text = source.viewModel.urlText
        onTextChanged: source.viewModel.setUrlText(text)
    }
}
