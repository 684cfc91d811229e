/*
 * Climbs from the item's parent upwards and returns the first non-null `glassBackdrop`; the item's
 * own property is not consulted.
 */
#include "glass_backdrop.h"

namespace kav {

QQuickItem* GlassBackdrop::around(QQuickItem* item) {
  for (QQuickItem* frame = item ? item->parentItem() : nullptr; frame; frame = frame->parentItem()) {
    if (auto* offered = frame->property("glassBackdrop").value<QQuickItem*>()) return offered;
  }
  return nullptr;
}

}  // namespace kav

#include "moc_glass_backdrop.cpp"
