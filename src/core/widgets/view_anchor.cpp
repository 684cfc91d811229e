/*
 * Maps the view's local bounds to scene coordinates for MediaActions::shareAnchor; a null view
 * passes empty values, a view without a window an empty window size.
 */
#include "view_anchor.h"

#include "core/platform/media_actions.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace kav {

QRectF shareAnchorOf(const QQuickItem* view) {
  if (!view) return MediaActions::shareAnchor({}, {});
  const QSizeF windowSize = view->window() ? QSizeF(view->window()->size()) : QSizeF();
  const QRectF inWindow = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
  return MediaActions::shareAnchor(inWindow, windowSize);
}

}  // namespace kav
