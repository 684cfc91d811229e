#pragma once

#include <QRectF>

class QQuickItem;

namespace kav {

// Where a share sheet started from `view` points: the view's rectangle in window coordinates
// once laid out, else a 1 x 1 rectangle at the window's centre.
QRectF shareAnchorOf(const QQuickItem* view);

}  // namespace kav
