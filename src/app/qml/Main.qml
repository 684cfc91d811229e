import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
// Not used here: these modules' plugins can only start on this thread, so they load with the root
// view, before the first frame, and the home screens compiling meanwhile never wait for them.
import Qt5Compat.GraphicalEffects
import QtMultimedia
import Kavendum.Design
import Kavendum.Navigation
import QtQml.Models
import Kavendum.Jobs
import Kavendum.Widgets

// The root view: one window, one host view that stays in place around every routed page (the
// toast host lives in it), and a StackView that mirrors the router's location stack.
ApplicationWindow {
    id: app
    objectName: "kavendumApp"
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 480
    visible: true
    title: qsTr("Kavendum")
    color: Theme.pageBackground
    font.family: Theme.fontFamily
    locale: Qt.locale("en_US")

    Material.theme: Material.Dark
    Material.accent: Theme.accentViolet
    Material.primary: Theme.scheme.primaryContainer
    Material.background: Theme.pageBackground
    Material.foreground: Theme.bodyText

    Item {
        id: host
        objectName: "routeHost"
        anchors.fill: parent

        StackView {
            id: pages
            objectName: "pages"
            anchors.fill: parent
        }

        // Announces exports and HTML conversions that end while the user is elsewhere.
        BackgroundJobToasts {}

        ToastHost {
            id: toastHost
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
        }
    }

    // The home frame and its first tab, compiled on the engine's loader thread while the window
    // starts its graphics and draws the splash, so leaving the splash only has to create them.
    // Started once the splash exists: a screen loaded meanwhile would wait behind them.
    property var warmedScreens: []
    function warmScreens() {
        warmedScreens = [
            Qt.createComponent(Router.pageUrl("/home"), Component.Asynchronous),
            Qt.createComponent(HomeTabs.viewUrl(0), Component.Asynchronous)
        ]
    }

    // The shortcuts list is made the first time it is asked for: it is not part of the first screen.
    Loader {
        active: KeyboardHelp.shown
        onLoaded: active = true
        sourceComponent: Item { KeyboardShortcutsDialog {} }
    }
    ModalWatch { id: modals; overlay: app.Overlay.overlay }
    // Back where and as large as the user left it.
    WindowMemory { window: app }

    // Closing while an export or a tool runs asks first; quitting then stops every run.
    property bool quitConfirmed: false
    onClosing: (close) => {
        if (app.quitConfirmed || !RunningWork.anyRunning())
            return
        close.accepted = false
        quitQuestion.open()
    }
    ConfirmDialog {
        id: quitQuestion
        objectName: "quitQuestion"
        heading: RunningWork.quitQuestion()
        acceptText: "Quit"
        rejectText: "Keep working"
        onAccepted: {
            app.quitConfirmed = true
            RunningWork.stopAllAndQuit()
        }
    }
    MainMenuPopup {
        quitAction: () => app.close()
    }
    Shortcut {
        sequences: ["Ctrl+Q"]
        onActivated: app.close()
    }
    // Ctrl+1 … Ctrl+9: the sidebar's entries in order.
    Instantiator {
        model: 9
        delegate: Shortcut {
            required property int index
            sequences: ["Ctrl+" + (index + 1)]
            enabled: !modals.modalOpen
            onActivated: HomeFrame.selectByNumber(index + 1)
        }
    }

    // Escape leaves a screen pushed over the tabs (open dialogs and sheets close themselves
    // first); the export in progress has its own way out.
    Shortcut {
        sequences: [StandardKey.Cancel]
        enabled: Router.canPop && Router.currentPath !== "/export" && !modals.modalOpen
        onActivated: Router.pop()
    }
    Shortcut {
        sequences: ["F1"]
        enabled: !KeyboardHelp.shown
        onActivated: KeyboardHelp.show()
    }

    Component {
        id: routedPage
        // Shows the route's screen, or nothing while that screen's file does not exist.
        Loader {
            property string routePath
            source: Router.pageUrl(routePath)
        }
    }

    function syncPages() {
        const shown = []
        for (let i = 0; i < pages.depth; ++i)
            shown.push(pages.get(i, StackView.DontLoad).routePath)
        const stack = Router.stack
        const keep = Router.matchingDepth(shown)
        if (keep === 0 && pages.depth > 0)
            pages.replace(null, routedPage, { routePath: stack[0] }, StackView.Immediate)
        else if (keep === 0)
            pages.push(routedPage, { routePath: stack[0] }, StackView.Immediate)
        else if (keep < pages.depth)
            pages.pop(pages.get(keep - 1, StackView.DontLoad))
        for (let i = Math.max(keep, 1); i < stack.length; ++i)
            pages.push(routedPage, { routePath: stack[i] })
    }

    Connections {
        target: Router
        function onStackChanged() { app.syncPages() }
    }

    Component.onCompleted: {
        ToastCenter.attachHost(toastHost)
        syncPages()
        warmScreens()
    }
}
