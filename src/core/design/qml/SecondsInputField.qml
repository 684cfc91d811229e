import QtQuick
import QtQuick.Controls
import Kavendum.Design

// An outlined, dense whole-seconds field. Every edit that reads as a duration (25, 2.5, 1:30)
// reports its seconds (raised to the minimum) through `changeAction`; an empty field reports
// nothing, and any other text is refused visibly.
TextField {
    id: field
    property int value: 1
    property var changeAction: null
    property int minimum: 1
    property string label: "Duration"
    property var lastReported: undefined

    readonly property bool refused: SecondsInputRules.refuses(text)
    validator: RegularExpressionValidator { regularExpression: SecondsInputRules.typing }
    inputMethodHints: Qt.ImhFormattedNumbersOnly
    ToolTip.visible: refused && activeFocus
    ToolTip.text: SecondsInputRules.refusal
    font.family: Theme.fontFamily
    font.pixelSize: 14
    color: Theme.bodyText
    topPadding: 10
    bottomPadding: 10
    leftPadding: 12
    rightPadding: suffix.implicitWidth + 20
    implicitHeight: 44
    selectByMouse: true
    Accessible.name: label
    placeholderText: ""
    // Set once: a binding would overwrite what the user types whenever the value echoes back.
    Component.onCompleted: text = String(value)

    onTextEdited: {
        const reported = SecondsInputRules.reportedValue(text, minimum)
        if (reported === undefined)
            return
        lastReported = reported
        if (typeof changeAction === "function")
            changeAction(reported)
    }
    onValueChanged: {
        if (!SecondsInputRules.shouldAdoptValue(value, text, lastReported))
            return
        // Shown now is the parent's value, not a report of ours: a later return to the value
        // last typed is a change of its own.
        lastReported = undefined
        text = String(value)
    }
    // The completion key only gives up focus; the value was applied while typing.
    onAccepted: focus = false

    background: Rectangle {
        radius: Theme.radiusXSmall
        color: "transparent"
        border.width: field.activeFocus ? 2 : 1
        border.color: field.refused ? Theme.error : field.activeFocus ? Theme.primary : Theme.scheme.outline
        Rectangle {
            x: 8
            y: -height / 2
            width: caption.implicitWidth + 8
            height: caption.implicitHeight
            color: Theme.pageBackground
            KavendumText {
                id: caption
                anchors.centerIn: parent
                text: field.label
                color: field.activeFocus ? Theme.primary : Theme.mutedText
                font.pixelSize: 11
            }
        }
        KavendumText {
            id: suffix
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("seconds")
            color: Theme.mutedText
        }
    }
}
