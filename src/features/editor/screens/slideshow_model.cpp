/*
 * Steps through a list of media items on a one-shot timer. New lists arrive through setItems,
 * which restarts the timer unless paths and play times are unchanged; each timeout runs advance,
 * which moves the index and schedules the next timeout. With fewer than two items no timer is
 * started.
 */
#include "slideshow_model.h"

#include <algorithm>

namespace kav {

SlideshowModel::SlideshowModel(QObject* parent) : SlideshowModel(std::make_unique<QtOneShotTimer>(), parent) {}

SlideshowModel::SlideshowModel(std::unique_ptr<OneShotTimer> timer, QObject* parent)
    : QObject(parent), m_timer(std::move(timer)) {}

// The pending callback captures this, so it must not fire during destruction.
SlideshowModel::~SlideshowModel() { m_timer->cancel(); }

QString SlideshowModel::pictureKey() const {
  if (!hasItem()) return QString();
  return QString::number(m_index) + QLatin1Char('|') + m_items[m_index].path();
}

int SlideshowModel::holdMilliseconds(const MediaItem& item) {
  return std::clamp(item.durationSeconds(), 1, 60) * 1000;
}

int SlideshowModel::switchMilliseconds(int transitionIndex) { return transitionIndex == 0 ? 1 : 650; }

bool SlideshowModel::sameTiming(const QList<MediaItem>& a, const QList<MediaItem>& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a[i].path() != b[i].path() || a[i].durationSeconds() != b[i].durationSeconds()) return false;
  return true;
}

void SlideshowModel::setItems(const QList<MediaItem>& items) {
  if (sameTiming(items, m_items)) {
    // Volume-only changes still refresh the values, without touching the timer.
    m_items = items;
    return;
  }
  const QString keyBefore = pictureKey();
  m_items = items;
  // Keeps the position where possible: index 4 becomes 2 when three items remain. The empty case
  // is separate because std::clamp needs an upper bound not below the lower one.
  m_index = m_items.isEmpty() ? 0 : std::clamp(m_index, 0, static_cast<int>(m_items.size()) - 1);
  m_timer->cancel();
  schedule();
  emit itemsChanged();
  if (pictureKey() != keyBefore) emit pictureChanged();
}

void SlideshowModel::schedule() {
  if (m_items.size() < 2) return;
  m_timer->start(holdMilliseconds(m_items[m_index]), [this] { advance(); });
}

void SlideshowModel::advance() {
  if (m_items.isEmpty()) return;
  // Wraps after the last item: with three items, index 2 goes to 0.
  m_index = (m_index + 1) % static_cast<int>(m_items.size());
  emit pictureChanged();
  schedule();
}

QVariantList SlideshowModel::itemsForQml() const {
  QVariantList list;
  for (const MediaItem& item : m_items) list.append(QVariant::fromValue(item));
  return list;
}

void SlideshowModel::setItemsFromQml(const QVariantList& items) {
  QList<MediaItem> converted;
  // Values that are not media items are dropped, so indexes count only the converted ones.
  for (const QVariant& value : items)
    if (value.canConvert<MediaItem>()) converted.append(value.value<MediaItem>());
  setItems(converted);
}

}  // namespace kav

#include "moc_slideshow_model.cpp"
