/*
 * Feeds the card grid and turns a new item list into the smallest row changes it can. The stored
 * list and the view must agree at each step, so every structural change sits between its begin and
 * end calls. Progress is stored beside the items as one id and one fraction, and data() merges it
 * into the matching row while that item is rendering.
 */
#include "loop_item_list_model.h"

#include "loop_images_texts.h"
#include "video_engine/progress_text.h"

#include <QUrl>
#include <algorithm>
#include <utility>

namespace kav {

namespace {

// Identity leaves out status and result, so an item that merely moved from ready to done still
// counts as the same row.
bool sameItem(const LoopItem& a, const LoopItem& b) { return a.id == b.id && a.path == b.path; }

}  // namespace

void LoopItemListModel::setItems(const QList<LoopItem>& items) {
  if (items == m_items) return;
  // Items are only appended, removed or changed in place: rows gone from the new list are
  // removed one by one, new rows at its end are inserted, and anything else resets the list.
  for (qsizetype row = m_items.size() - 1; row >= 0; --row) {
    const LoopItem& old = m_items.at(row);
    if (std::any_of(items.cbegin(), items.cend(), [&old](const LoopItem& item) { return sameItem(item, old); }))
      continue;
    beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
    m_items.removeAt(row);
    endRemoveRows();
  }
  // The size test must come first, as std::equal reads as many new items as there are old ones.
  // From A B C to A C D, B is removed above, A C matches and D is appended; from A B to B A
  // nothing is removed, the match fails and the model resets.
  const bool keptPrefix = m_items.size() <= items.size() &&
                          std::equal(m_items.cbegin(), m_items.cend(), items.cbegin(), sameItem);
  if (!keptPrefix) {
    beginResetModel();
    m_items = items;
    endResetModel();
    return;
  }
  for (qsizetype row = 0; row < m_items.size(); ++row) {
    if (m_items.at(row) == items.at(row)) continue;
    m_items[row] = items.at(row);
    const QModelIndex changed = index(static_cast<int>(row));
    emit dataChanged(changed, changed);
  }
  if (items.size() > m_items.size()) {
    // The row range is announced while the list still has its old size: going from 2 to 5 items
    // inserts rows 2 to 4.
    beginInsertRows({}, static_cast<int>(m_items.size()), static_cast<int>(items.size() - 1));
    m_items.append(items.mid(m_items.size()));
    endInsertRows();
  }
}

void LoopItemListModel::setItemProgress(const QString& itemId, std::optional<double> fraction) {
  if (itemId == m_progressItemId && fraction == m_progress) return;
  // The previous item's row must be refreshed too, or its card would go on showing the old
  // fraction after the batch moves to the next item.
  const QString previous = std::exchange(m_progressItemId, itemId);
  m_progress = fraction;
  for (qsizetype row = 0; row < m_items.size(); ++row) {
    const QString& id = m_items.at(row).id;
    if (id != itemId && id != previous) continue;
    const QModelIndex changed = index(static_cast<int>(row));
    emit dataChanged(changed, changed, {ProgressRole, ProgressTextRole});
  }
}

int LoopItemListModel::rowCount(const QModelIndex& parent) const {
  // A flat list has no children, so a valid parent yields zero rows.
  return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant LoopItemListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_items.size()) return {};
  const LoopItem& item = m_items.at(index.row());
  switch (role) {
    case ItemIdRole: return item.id;
    case NameRole: return item.name;
    case ImageUrlRole: return QUrl::fromLocalFile(item.path);
    case BadgeTextRole: return loopStatusBadge(item.status).text;
    case BadgeColorRole: return loopStatusBadge(item.status).color;
    case RenderingRole: return item.status == LoopItemStatus::rendering;
    case ResultPathRole: return item.resultPath.value_or(QString());
    case CanShareRole: return item.status == LoopItemStatus::done && item.resultPath.has_value();
    case ProgressRole:
    case ProgressTextRole: {
      // All three must hold: the stored fraction may belong to another item, or to one that has
      // already finished, and may itself be unknown.
      const bool shown = item.status == LoopItemStatus::rendering && item.id == m_progressItemId && m_progress;
      if (role == ProgressRole) return shown ? *m_progress : -1.0;
      return shown ? progressPercentText(*m_progress) : QString();
    }
    default: return {};
  }
}

QHash<int, QByteArray> LoopItemListModel::roleNames() const {
  return {{ItemIdRole, "itemId"},           {NameRole, "name"},
          {ImageUrlRole, "imageUrl"},       {BadgeTextRole, "badgeText"},
          {BadgeColorRole, "badgeColor"},   {RenderingRole, "rendering"},
          {ResultPathRole, "resultPath"},   {CanShareRole, "canShare"},
          {ProgressRole, "progress"},       {ProgressTextRole, "progressText"}};
}

}  // namespace kav

#include "moc_loop_item_list_model.cpp"
