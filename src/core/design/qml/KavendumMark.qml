import QtQuick

// The brand mark: the logo as a square of `size` logical pixels.
Image {
    id: mark
    property real size: 28

    width: size
    height: size
    source: "qrc:/kavendum/assets/logo/kavendum-icon.svg"
    sourceSize: Qt.size(Math.ceil(size * Screen.devicePixelRatio), Math.ceil(size * Screen.devicePixelRatio))
    fillMode: Image.PreserveAspectFit
    smooth: true
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Kavendum")
}
