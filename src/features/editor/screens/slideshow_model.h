#pragma once

#include "features/editor/model/media_item.h"
#include "one_shot_timer.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace kav {

// Which item the slideshow preview shows and when it moves on: each item stays for its play
// time clamped into 1..60 s, then the next one (wrapping). A new list that matches the old one
// on paths and play times keeps the running timer.
class SlideshowModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // MediaItem values, in timeline order.
  Q_PROPERTY(QVariantList items READ itemsForQml WRITE setItemsFromQml NOTIFY itemsChanged)
  Q_PROPERTY(int index READ index NOTIFY pictureChanged)
  Q_PROPERTY(bool hasItem READ hasItem NOTIFY pictureChanged)
  Q_PROPERTY(kav::MediaItem currentItem READ currentItem NOTIFY pictureChanged)
  // Changes exactly when a new picture is shown: (index, path).
  Q_PROPERTY(QString pictureKey READ pictureKey NOTIFY pictureChanged)

 public:
  explicit SlideshowModel(QObject* parent = nullptr);
  SlideshowModel(std::unique_ptr<OneShotTimer> timer, QObject* parent);
  ~SlideshowModel() override;

  void setItems(const QList<MediaItem>& items);
  const QList<MediaItem>& items() const { return m_items; }
  int index() const { return m_index; }
  bool hasItem() const { return !m_items.isEmpty(); }
  MediaItem currentItem() const { return hasItem() ? m_items[m_index] : MediaItem(); }
  QString pictureKey() const;
  bool isTimerPending() const { return m_timer->isPending(); }

  // How long one item stays: its play time clamped into 1..60 s.
  static int holdMilliseconds(const MediaItem& item);
  // The switch between pictures: 650 ms, practically instant without a transition.
  static int switchMilliseconds(int transitionIndex);

 signals:
  void itemsChanged();
  void pictureChanged();

 private:
  QVariantList itemsForQml() const;
  void setItemsFromQml(const QVariantList& items);
  static bool sameTiming(const QList<MediaItem>& a, const QList<MediaItem>& b);
  void schedule();
  void advance();

  std::unique_ptr<OneShotTimer> m_timer;
  QList<MediaItem> m_items;
  int m_index = 0;
};

}  // namespace kav
