/*
 * Derives one flag, m_modalOpen, from the overlay's children. A new overlay or a change in its
 * children leads to rewatch(), which renews the visibility connections and then calls update(); a
 * visibility change calls update() directly.
 */
#include "core/widgets/modal_watch.h"

#include <algorithm>

namespace kav {

bool ModalWatch::anyModalIn(const QQuickItem* overlay) {
  if (!overlay) return false;
  const QList<QQuickItem*> children = overlay->childItems();
  return std::any_of(children.begin(), children.end(), [](QQuickItem* child) {
    // Matches part of the class name, so "QQuickPopupItem" is ignored and any other visible child
    // counts as modal.
    return child->isVisible() && !QByteArray(child->metaObject()->className()).contains("PopupItem");
  });
}

void ModalWatch::setOverlay(QQuickItem* overlay) {
  if (m_overlay == overlay) return;
  disconnect(m_childrenConnection);
  m_overlay = overlay;
  if (overlay) m_childrenConnection = connect(overlay, &QQuickItem::childrenChanged, this, &ModalWatch::rewatch);
  rewatch();
  emit overlayChanged();
}

void ModalWatch::rewatch() {
  // Old connections go first; otherwise a child that stays would be connected again on each
  // change.
  for (const QMetaObject::Connection& connection : std::as_const(m_childConnections)) disconnect(connection);
  m_childConnections.clear();
  if (m_overlay) {
    for (QQuickItem* child : m_overlay->childItems()) {
      // A dim layer fading out is hidden before it leaves the overlay.
      m_childConnections.append(connect(child, &QQuickItem::visibleChanged, this, &ModalWatch::update));
    }
  }
  update();
}

void ModalWatch::update() {
  const bool open = anyModalIn(m_overlay);
  if (open == m_modalOpen) return;
  m_modalOpen = open;
  emit modalOpenChanged();
}

}  // namespace kav

#include "moc_modal_watch.cpp"
