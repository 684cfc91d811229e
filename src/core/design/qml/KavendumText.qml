import QtQuick

// Text in the application's face and body colour; components set size and weight.
Text {
    color: Theme.bodyText
    font.family: Theme.fontFamily
    font.pixelSize: 14
}
