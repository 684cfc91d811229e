import QtQuick

// A Material icon drawn from the icon font by its ligature name ("home", "add_photo_alternate").
Text {
    id: icon
    property string name
    // "outlined", "round" or "filled".
    property string variant: "outlined"
    property real size: 20

    text: name
    color: Theme.bodyText
    font.family: variant === "round" ? "Material Icons Round"
               : variant === "filled" ? "Material Icons" : "Material Icons Outlined"
    font.pixelSize: size
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
