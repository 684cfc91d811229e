import QtQuick

// The main call to action: a glow button. Busy screens pass a progress label and no action.
KavendumGlowButton {
}
