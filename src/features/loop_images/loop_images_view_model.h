#pragma once

#include "core/process_singleton.h"
#include "loop_images_controller.h"
#include "loop_item_list_model.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kav {

// What the loop-images view binds to: the texts and choices built from the controller's state,
// the item list for the cards, and the user's actions. The running flag is the controller's,
// so a batch still running when the tab comes back shows as running.
class LoopImagesViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool running READ running NOTIFY stateChanged)
  Q_PROPERTY(bool hasItems READ hasItems NOTIFY stateChanged)
  Q_PROPERTY(QString countTag READ countTag NOTIFY stateChanged)
  Q_PROPERTY(QVariantList sizeOptions READ sizeOptions CONSTANT)
  Q_PROPERTY(QString sizeId READ sizeId NOTIFY stateChanged)
  Q_PROPERTY(QStringList qualityLabels READ qualityLabels CONSTANT)
  Q_PROPERTY(int qualityIndex READ qualityIndex NOTIFY stateChanged)
  Q_PROPERTY(QString sizeTag READ sizeTag NOTIFY stateChanged)
  Q_PROPERTY(QString estimateLine READ estimateLine NOTIFY stateChanged)
  Q_PROPERTY(int durationSeconds READ durationSeconds NOTIFY stateChanged)
  Q_PROPERTY(QString durationText READ durationText NOTIFY stateChanged)
  Q_PROPERTY(QVariantList durationPresets READ durationPresets CONSTANT)
  Q_PROPERTY(int resizeModeIndex READ resizeModeIndex NOTIFY stateChanged)
  Q_PROPERTY(QString addButtonText READ addButtonText NOTIFY stateChanged)
  Q_PROPERTY(bool canAdd READ canAdd NOTIFY stateChanged)
  Q_PROPERTY(bool showsClear READ showsClear NOTIFY stateChanged)
  Q_PROPERTY(QString convertButtonText READ convertButtonText NOTIFY stateChanged)
  Q_PROPERTY(bool canConvert READ canConvert NOTIFY stateChanged)
  Q_PROPERTY(bool showsDoneLine READ showsDoneLine NOTIFY stateChanged)
  Q_PROPERTY(QString doneLine READ doneLine NOTIFY stateChanged)
  Q_PROPERTY(kav::LoopItemListModel* items READ items CONSTANT)
  // The running batch as a whole: bar, "42%" and "about 40 s left".
  Q_PROPERTY(bool progressKnown READ progressKnown NOTIFY progressChanged)
  Q_PROPERTY(double progressValue READ progressValue NOTIFY progressChanged)
  Q_PROPERTY(QString progressPercent READ progressPercent NOTIFY progressChanged)
  Q_PROPERTY(QString progressTimeLeft READ progressTimeLeft NOTIFY progressChanged)

 public:
  // Without a controller the process-wide one is used.
  explicit LoopImagesViewModel(QObject* parent = nullptr, LoopImagesController* controller = nullptr);

  bool running() const;
  bool hasItems() const;
  QString countTag() const;
  // {id, label, aspect} per output size, in display order.
  QVariantList sizeOptions() const;
  QString sizeId() const;
  QStringList qualityLabels() const;
  int qualityIndex() const;
  QString sizeTag() const;
  QString estimateLine() const;
  int durationSeconds() const;
  QString durationText() const;
  // {label, seconds} per preset chip, in display order.
  QVariantList durationPresets() const;
  // 0 = fit, 1 = fill, as the segments list them.
  int resizeModeIndex() const;
  QString addButtonText() const;
  bool canAdd() const;
  bool showsClear() const;
  QString convertButtonText() const;
  bool canConvert() const;
  bool showsDoneLine() const;
  QString doneLine() const;
  LoopItemListModel* items() { return &m_items; }
  bool progressKnown() const;
  double progressValue() const;
  QString progressPercent() const;
  QString progressTimeLeft() const;

  // The card grid for the panel's inner width: {columns, cardWidth, cardHeight}.
  Q_INVOKABLE QVariantMap cardGrid(double width) const;

  Q_INVOKABLE void chooseSize(const QString& id);
  // Indexes outside the segments are ignored.
  Q_INVOKABLE void chooseQuality(int index);
  Q_INVOKABLE void chooseResizeMode(int index);
  Q_INVOKABLE void setDuration(int seconds);
  // A typed duration: applied when it reads as a whole number, otherwise ignored.
  Q_INVOKABLE void typeDuration(const QString& text);
  Q_INVOKABLE void shorter();
  Q_INVOKABLE void longer();
  Q_INVOKABLE void pickImages();
  Q_INVOKABLE void clear();
  Q_INVOKABLE void remove(const QString& id);
  Q_INVOKABLE void convert();
  // Stops the batch; rendered images stay, the rest are marked not done.
  Q_INVOKABLE void cancel();
  // Hands a rendered video to the share action, pointing from `anchor`.
  Q_INVOKABLE void share(QQuickItem* anchor, const QString& path);

 signals:
  void stateChanged();
  void progressChanged();

 private:
  const LoopImagesState& state() const;
  void refresh();
  void refreshProgress();

  QPointer<LoopImagesController> m_controller;
  LoopItemListModel m_items;
};

}  // namespace kav
