/*
 * Lays its tiles out in two equal columns, row by row, each row as high as its taller tile. Tiles
 * arrive through the QML list property, whose callbacks store them, adopt them as child items and
 * watch their implicit height and destruction. Changes of tiles, tile height or grid width call
 * `polish`, so several in one frame lead to a single `relayout` from `updatePolish`.
 */
#include "render_tile_grid.h"

#include <algorithm>

namespace kav {

RenderTileGrid::RenderTileGrid(QQuickItem* parent) : QQuickItem(parent) {}

QQmlListProperty<QQuickItem> RenderTileGrid::tiles() {
  return QQmlListProperty<QQuickItem>(this, nullptr, &RenderTileGrid::appendTile, &RenderTileGrid::tileCount,
                                      &RenderTileGrid::tileAt, &RenderTileGrid::clearTiles);
}

void RenderTileGrid::appendTile(QQmlListProperty<QQuickItem>* list, QQuickItem* tile) {
  auto* grid = static_cast<RenderTileGrid*>(list->object);
  if (!tile) return;
  grid->m_tiles.append(tile);
  tile->setParentItem(grid);
  // A tile whose content grows (wrapping text) changes its row's height.
  connect(tile, &QQuickItem::implicitHeightChanged, grid, &QQuickItem::polish);
  connect(tile, &QObject::destroyed, grid, [grid, tile] {
    grid->m_tiles.removeAll(tile);
    grid->polish();
  });
  grid->polish();
  emit grid->layoutChanged();
}

qsizetype RenderTileGrid::tileCount(QQmlListProperty<QQuickItem>* list) {
  return static_cast<RenderTileGrid*>(list->object)->m_tiles.size();
}

QQuickItem* RenderTileGrid::tileAt(QQmlListProperty<QQuickItem>* list, qsizetype index) {
  return static_cast<RenderTileGrid*>(list->object)->m_tiles.value(index);
}

void RenderTileGrid::clearTiles(QQmlListProperty<QQuickItem>* list) {
  auto* grid = static_cast<RenderTileGrid*>(list->object);
  for (QQuickItem* tile : std::as_const(grid->m_tiles)) {
    // Without this, a removed tile would keep triggering layouts of a grid it no longer belongs
    // to.
    disconnect(tile, nullptr, grid, nullptr);
    tile->setParentItem(nullptr);
  }
  grid->m_tiles.clear();
  grid->polish();
  emit grid->layoutChanged();
}

void RenderTileGrid::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  // A height change is ignored: the layout does not read the height, and itself changes the
  // implicit height.
  if (newGeometry.width() != oldGeometry.width()) polish();
}

void RenderTileGrid::updatePolish() { relayout(); }

void RenderTileGrid::relayout() {
  if (m_inLayout) return;
  m_inLayout = true;
  // A width of 410 with spacing 10 gives two cells of 200; a grid narrower than its spacing gets
  // 0, not a negative width.
  const qreal cellWidth = std::max<qreal>(0, (width() - spacing()) / 2);
  qreal y = 0;
  for (qsizetype row = 0; row * 2 < m_tiles.size(); ++row) {
    QQuickItem* left = m_tiles[row * 2];
    QQuickItem* right = row * 2 + 1 < m_tiles.size() ? m_tiles[row * 2 + 1] : nullptr;
    // Width first: a tile's implicit height may depend on it.
    left->setWidth(cellWidth);
    if (right) right->setWidth(cellWidth);
    const qreal rowHeight = std::max(left->implicitHeight(), right ? right->implicitHeight() : 0.0);
    left->setPosition({0, y});
    left->setHeight(rowHeight);
    if (right) {
      right->setPosition({cellWidth + spacing(), y});
      right->setHeight(rowHeight);
    }
    y += rowHeight + spacing();
  }
  // Rows of 100 and 120 with spacing 10 leave `y` at 240; the gap after the last row comes off,
  // giving 230.
  setImplicitHeight(m_tiles.isEmpty() ? 0 : y - spacing());
  m_inLayout = false;
  emit layoutChanged();
}

}  // namespace kav

#include "moc_render_tile_grid.cpp"
