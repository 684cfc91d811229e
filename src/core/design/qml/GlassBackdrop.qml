pragma Singleton
import QtQuick

// What glass cards blur: the window's background layer, drawn under every page. Backgrounds
// register themselves; the newest one still alive is used (pushed pages bring their own).
QtObject {
    property Item item: null
    property var layers: []

    function register(layer) {
        layers = layers.filter(l => l !== layer).concat([layer])
        item = layer
    }
    function unregister(layer) {
        layers = layers.filter(l => l !== layer)
        item = layers.length > 0 ? layers[layers.length - 1] : null
    }
}
