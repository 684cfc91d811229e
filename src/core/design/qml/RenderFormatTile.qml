import QtQuick

// A selectable tile whose texts wrap.
RenderTileBase {
    wrapTexts: true
}
