#pragma once

#include "loop_images_state.h"

#include <QAbstractListModel>
#include <optional>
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
    // The rendering item's share done, -1 while unknown or not rendering; and as "42%".
    ProgressRole,
    ProgressTextRole,
  };

  using QAbstractListModel::QAbstractListModel;

  void setItems(const QList<LoopItem>& items);
  // The share of the item being rendered; only its row changes.
  void setItemProgress(const QString& itemId, std::optional<double> fraction);
  const QList<LoopItem>& items() const { return m_items; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  QList<LoopItem> m_items;
  QString m_progressItemId;
  std::optional<double> m_progress;
};

}  // namespace kav
