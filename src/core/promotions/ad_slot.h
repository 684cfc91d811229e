#pragma once

#include "core/promotions/promotion.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <optional>

namespace kav {

class PromotionsClient;
class UrlOpener;

// Banner size: 320 × 100 in the desktop layout (window at least 900 wide, the frame's rule),
// otherwise half the window wide and 56 high.
QSizeF adBannerSize(double windowWidth);
// The banner scaled down, keeping its proportions, to the width its host gives it (the 212-wide
// desktop sidebar has no room for 320). A banner that fits, or no width given (0 or less), stays.
QSizeF fitAdBanner(QSizeF banner, double availableWidth);

// The logic of one promotions slot: it loads once when created, picks one promotion at random,
// reports one impression and opens the click address on a tap. Every failure leaves it empty.
class AdSlot : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  // Where the slot stands; what it requests and shows does not depend on it.
  Q_PROPERTY(QString placement READ placement WRITE setPlacement NOTIFY placementChanged)
  Q_PROPERTY(bool ready READ ready NOTIFY promotionChanged)
  Q_PROPERTY(QString name READ name NOTIFY promotionChanged)
  Q_PROPERTY(QString imageUrl READ imageUrl NOTIFY promotionChanged)
 public:
  // Uses the process-wide promotions client and URL opener.
  explicit AdSlot(QObject* parent = nullptr);
  AdSlot(PromotionsClient& client, UrlOpener& opener, QObject* parent = nullptr);

  const QString& placement() const { return m_placement; }
  void setPlacement(const QString& placement);
  const std::optional<Promotion>& promotion() const { return m_promotion; }
  bool ready() const { return m_promotion.has_value(); }
  QString name() const { return m_promotion ? m_promotion->name : QString(); }
  QString imageUrl() const;

  // Runs once; later calls do nothing.
  QCoro::Task<> load();
  // Opens the click address of the shown promotion; a failure to open is ignored.
  Q_INVOKABLE void open();
  Q_INVOKABLE QSizeF bannerSize(double windowWidth) const { return adBannerSize(windowWidth); }
  Q_INVOKABLE QSizeF fittedBannerSize(double windowWidth, double availableWidth) const {
    return fitAdBanner(adBannerSize(windowWidth), availableWidth);
  }

  void classBegin() override {}
  void componentComplete() override { load(); }

 signals:
  void placementChanged();
  void promotionChanged();

 private:
  PromotionsClient& client();
  UrlOpener& opener();

  PromotionsClient* m_client = nullptr;
  UrlOpener* m_opener = nullptr;
  QString m_placement;
  std::optional<Promotion> m_promotion;
  bool m_loadStarted = false;
};

}  // namespace kav
