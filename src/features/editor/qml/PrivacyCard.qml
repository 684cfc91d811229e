import QtQuick
import QtQuick.Layouts
import Kavendum.Design
import Kavendum.Editor

// Where the media stays; a shield when signed in, a lock otherwise.
KavendumGlassCard {
    id: card
    property bool compact: false
    // The desktop form speaks of the computer, the narrow one of the phone.
    property bool desktop: false

    padding: compact ? 12 : 16
    implicitHeight: row.implicitHeight + 2 * padding

    RowLayout {
        id: row
        width: parent.width
        spacing: 10
        KavendumIcon {
            name: EditorProject.signedIn ? "verified_user" : "lock"
            variant: "round"
            size: card.compact ? 20 : 24
            color: Theme.secondary
        }
        KavendumText {
            objectName: "privacyLine"
            Layout.fillWidth: true
            text: card.desktop ? EditorProject.desktopPrivacyLine : EditorProject.privacyLine
            color: Theme.mutedText
            wrapMode: Text.Wrap
        }
    }
}
