import QtQuick
import Kavendum.Navigation

// Where the frame places the promotions banner. Empty (zero size) until the promotions module
// provides its AdSlotWidget.
Loader {
    id: slot
    property string placement

    source: ModuleFiles.promotionsSlotUrl
    active: source.toString().length > 0
    onLoaded: item.placement = Qt.binding(() => slot.placement)
}
