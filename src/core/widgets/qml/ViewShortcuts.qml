import QtQuick
import QtQuick.Controls
import Kavendum.Widgets

// The keyboard commands of one screen, active while the screen is shown and no dialog or sheet
// is open over it: Ctrl+O runs its pick, Ctrl+E its main action, Delete removes what is
// selected, and undo / redo (Ctrl+Z, Ctrl+Shift+Z; Ctrl+Y on Windows) step through its edits.
Item {
    id: keys
    property var openAction: null
    property var runAction: null
    property var deleteAction: null
    property var undoAction: null
    property var redoAction: null
    readonly property bool active: visible && !modals.modalOpen

    ModalWatch { id: modals; overlay: keys.Overlay.overlay }

    function can(action) { return keys.active && typeof action === "function" }

    width: 0
    height: 0

    Shortcut {
        sequences: ["Ctrl+O"]
        enabled: keys.can(keys.openAction)
        onActivated: keys.openAction()
    }
    Shortcut {
        sequences: ["Ctrl+E"]
        enabled: keys.can(keys.runAction)
        onActivated: keys.runAction()
    }
    Shortcut {
        sequences: [StandardKey.Delete]
        enabled: keys.can(keys.deleteAction)
        onActivated: keys.deleteAction()
    }
    Shortcut {
        sequences: [StandardKey.Undo]
        enabled: keys.can(keys.undoAction)
        onActivated: keys.undoAction()
    }
    Shortcut {
        sequences: [StandardKey.Redo]
        enabled: keys.can(keys.redoAction)
        onActivated: keys.redoAction()
    }
}
