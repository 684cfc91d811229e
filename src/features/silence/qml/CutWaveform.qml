pragma ComponentBehavior: Bound
import QtQuick
import Kavendum.Design

// The sound of the picked video with the stretches that will be cut shaded. A click on a
// shaded stretch keeps it (outlined), a second click cuts it again.
Item {
    id: wave
    property var bars: []
    property var cutAreas: []
    property bool analysing: false
    property real analysisProgress: 0
    property var toggleAction: null

    implicitHeight: 84
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Waveform")

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Theme.cardSurface
        opacity: 0.6
    }
    Canvas {
        id: canvas
        anchors.fill: parent
        anchors.margins: 6
        onPaint: {
            const ctx = getContext("2d")
            ctx.clearRect(0, 0, width, height)
            const n = wave.bars.length
            if (n === 0) return
            ctx.fillStyle = Theme.primary
            const step = width / n
            for (let i = 0; i < n; ++i) {
                const h = Math.max(1, Math.sqrt(wave.bars[i]) * height)
                ctx.fillRect(i * step, (height - h) / 2, Math.max(1, step - 1), h)
            }
        }
        Connections {
            target: wave
            function onBarsChanged() { canvas.requestPaint() }
        }
        onWidthChanged: requestPaint()
    }
    Repeater {
        model: wave.cutAreas
        delegate: Rectangle {
            required property var modelData
            objectName: modelData.kept ? "keptCut" : "cutArea"
            x: canvas.x + modelData.from * canvas.width
            y: canvas.y
            width: Math.max(2, (modelData.to - modelData.from) * canvas.width)
            height: canvas.height
            radius: 3
            color: modelData.kept ? "transparent" : Qt.rgba(0.95, 0.3, 0.45, 0.28)
            border.width: modelData.kept ? 1 : 0
            border.color: Theme.secondary
        }
    }
    MouseArea {
        anchors.fill: canvas
        enabled: wave.bars.length > 0
        cursorShape: Qt.PointingHandCursor
        onClicked: mouse => wave.toggleAction(mouse.x / width)
    }
    KavendumText {
        anchors.centerIn: parent
        visible: wave.bars.length === 0
        text: wave.analysing ? "Listening for pauses\u2026 " + Math.round(wave.analysisProgress * 100) + "%"
                             : "No sound to show"
        color: Theme.mutedText
        font.pixelSize: 12
    }
}
