import QtQuick

// A selectable tile whose texts are cut with an ellipsis.
RenderTileBase {
    wrapTexts: false
}
