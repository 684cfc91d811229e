import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A long run in progress: its bar (indeterminate until its length is known), the percentage,
// the time left and a Cancel button that stops it.
ColumnLayout {
    id: progress
    // Whether the share done is known; else the bar only shows that work goes on.
    property bool known: false
    property real value: 0
    property string percentText: ""
    property string timeLeftText: ""
    property string cancelText: "Cancel"
    property bool cancelEnabled: true
    // What the bar is about, for assistive technology ("Removing silence").
    property string label: "Progress"

    signal cancelRequested()

    spacing: Theme.spacingSmall

    ProgressBar {
        objectName: "runProgressBar"
        Layout.fillWidth: true
        indeterminate: !progress.known
        from: 0
        to: 1
        value: progress.value
        Material.accent: Theme.accentViolet
        Accessible.role: Accessible.ProgressBar
        Accessible.name: progress.label
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        KavendumText {
            objectName: "runProgressPercent"
            visible: progress.known
            text: progress.percentText
            font: Theme.titleMedium
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        KavendumText {
            objectName: "runProgressTimeLeft"
            Layout.fillWidth: true
            text: progress.known ? progress.timeLeftText : progress.label + "…"
            color: Theme.mutedText
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Button {
            id: cancelButton
            objectName: "runCancelButton"
            enabled: progress.cancelEnabled
            text: progress.cancelText
            Accessible.name: text
            font.capitalization: Font.MixedCase
            onClicked: progress.cancelRequested()
            background: Rectangle {
                implicitHeight: 36
                radius: Theme.outlinedButton.radius
                color: cancelButton.hovered && cancelButton.enabled ? "#14FFFFFF" : "transparent"
                border.width: Theme.outlinedButton.borderWidth
                border.color: cancelButton.enabled ? Theme.outlinedButton.borderColor : Theme.hairline
            }
            contentItem: RowLayout {
                spacing: 6
                KavendumIcon {
                    name: "close"
                    variant: "round"
                    size: 16
                    color: cancelButton.enabled ? Theme.outlinedButton.foreground : Theme.mutedText
                }
                KavendumText {
                    text: cancelButton.text
                    font.weight: 600
                    color: cancelButton.enabled ? Theme.outlinedButton.foreground : Theme.mutedText
                }
            }
        }
    }
}
