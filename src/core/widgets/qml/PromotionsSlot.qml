import QtQuick
import Kavendum.Navigation

// Where the frame places the promotions banner. Empty (zero size) until the promotions module
// provides its AdSlotWidget, and while not `wanted`: a slot nobody can see must not fetch a
// banner nor report an impression of it.
Loader {
    id: slot
    property string placement
    property bool wanted: true

    source: ModuleFiles.promotionsSlotUrl
    // Read from the module, not from `source`, which the loader itself touches when deactivated.
    active: wanted && ModuleFiles.promotionsSlotUrl.length > 0
    onLoaded: item.placement = Qt.binding(() => slot.placement)
}
