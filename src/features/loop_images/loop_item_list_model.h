#pragma once

#include "loop_images_state.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace kav {

// The batch's items for the card grid. A list with the same items in the same order is updated
// row by row, so cards whose item only changed status are not rebuilt (their picture stays).
class LoopItemListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  enum Role {
    ItemIdRole = Qt::UserRole + 1,
    NameRole,
    ImageUrlRole,
    BadgeTextRole,
    BadgeColorRole,
    RenderingRole,
    ResultPathRole,
    CanShareRole,
  };

  using QAbstractListModel::QAbstractListModel;

  void setItems(const QList<LoopItem>& items);
  const QList<LoopItem>& items() const { return m_items; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  QList<LoopItem> m_items;
};

}  // namespace kav
