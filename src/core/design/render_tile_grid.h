#pragma once

#include <QList>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace kav {

// Two tiles per row in list order; both cells of a row take the taller tile's height; 8 px
// between cells and rows. An odd last tile keeps the left half.
class RenderTileGrid : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQmlListProperty<QQuickItem> tiles READ tiles)
  Q_PROPERTY(qreal spacing READ spacing CONSTANT)
  Q_PROPERTY(int rowCount READ rowCount NOTIFY layoutChanged)
  Q_CLASSINFO("DefaultProperty", "tiles")

 public:
  explicit RenderTileGrid(QQuickItem* parent = nullptr);

  QQmlListProperty<QQuickItem> tiles();
  qreal spacing() const { return 8; }
  int rowCount() const { return (static_cast<int>(m_tiles.size()) + 1) / 2; }

  // Places every tile now (also done before each frame when anything changed).
  Q_INVOKABLE void relayout();

 signals:
  void layoutChanged();

 protected:
  void updatePolish() override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  static void appendTile(QQmlListProperty<QQuickItem>* list, QQuickItem* tile);
  static qsizetype tileCount(QQmlListProperty<QQuickItem>* list);
  static QQuickItem* tileAt(QQmlListProperty<QQuickItem>* list, qsizetype index);
  static void clearTiles(QQmlListProperty<QQuickItem>* list);

  QList<QQuickItem*> m_tiles;
  bool m_inLayout = false;
};

}  // namespace kav
