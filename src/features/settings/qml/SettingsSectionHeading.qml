import QtQuick
import Kavendum.Design

// A section's name in upper case above its rows.
KavendumText {
    objectName: "sectionHeading:" + text
    leftPadding: 16
    topPadding: 20
    bottomPadding: 6
    color: Theme.accentViolet
    font.family: Theme.fontFamily
    font.pixelSize: 12
    font.weight: 700
    font.letterSpacing: 1.2
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
