import QtQuick
import Kavendum.Design
import Kavendum.Navigation

// The root toast: one floating message at the bottom; a new one replaces it.
Rectangle {
    id: toast
    objectName: "toast"
    readonly property string text: ToastCenter.text

    visible: ToastCenter.showing
    width: Math.min(label.implicitWidth + 32, (parent ? parent.width : 600) - 32)
    height: label.implicitHeight + 28
    radius: Theme.radiusXSmall
    color: Theme.scheme.inverseSurface
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    KavendumText {
        id: label
        anchors.fill: parent
        anchors.margins: 14
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        text: toast.text
        color: Theme.scheme.contentOnInverseSurface
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }
}
