import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Kavendum.Design
import Kavendum.Widgets
import Kavendum.Editor

// Step 1 of the workspace: the drop-zone tile, or the timeline with its summary and actions.
RenderStepCard {
    id: card
    stepNumber: "1"
    title: qsTr("Source Media")

    FileDropArea {
        target: card
        radius: Theme.radiusXLarge
        hint: EditorProject.hasMedia ? "Drop to add more" : "Drop photos or videos"
        dropAction: () => EditorProject.hasMedia ? EditorProject.addMedia() : EditorProject.pickMedia()
    }

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacingMedium

        T.AbstractButton {
            FocusRing {}
            objectName: "dropZone"
            Layout.fillWidth: true
            Layout.preferredHeight: 116
            visible: !EditorProject.hasMedia
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Choose photos or videos")
            onClicked: EditorProject.pickMedia()
            background: Rectangle {
                radius: Theme.radiusLarge
                color: Theme.deepFill
                border.width: 1.5
                border.color: parent.hovered ? Theme.accentViolet : Theme.hairline
            }
            contentItem: ColumnLayout {
                spacing: 6
                Item { Layout.fillHeight: true }
                KavendumIcon { Layout.alignment: Qt.AlignHCenter; name: "perm_media"; variant: "round"; size: 30; color: Theme.primary }
                KavendumText { Layout.alignment: Qt.AlignHCenter; text: qsTr("Choose photos or videos"); font.weight: 700; font.pixelSize: 15 }
                KavendumText { Layout.alignment: Qt.AlignHCenter; text: qsTr("Drag to reorder after selecting media."); color: Theme.mutedText; font.pixelSize: 12 }
                Item { Layout.fillHeight: true }
            }
        }

        MediaTimeline {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            visible: EditorProject.hasMedia
            compact: true
        }
        KavendumText {
            objectName: "summaryLine"
            Layout.fillWidth: true
            visible: EditorProject.hasMedia
            text: EditorProject.summaryLine
            color: Theme.mutedText
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            visible: EditorProject.hasMedia
            spacing: 10
            OutlineAction {
                Layout.fillWidth: true
                text: qsTr("Add more")
                iconName: "add"
                onClicked: EditorProject.addMedia()
            }
            OutlineAction {
                Layout.fillWidth: true
                text: qsTr("Replace")
                iconName: "refresh"
                onClicked: EditorProject.pickMedia()
            }
        }
    }
}
