#include "core/promotions/ad_slot.h"

#include "core/platform/url_opener.h"
#include "core/process_singleton.h"
#include "core/promotions/promotions_client.h"

#include <QPointer>
#include <exception>
#include <random>

namespace kav {

QSizeF adBannerSize(double windowWidth) {
  if (windowWidth >= 900) return QSizeF(320, 100);
  return QSizeF(windowWidth / 2, 56);
}

QSizeF fitAdBanner(QSizeF banner, double availableWidth) {
  if (availableWidth <= 0 || banner.width() <= availableWidth) return banner;
  return banner * (availableWidth / banner.width());
}

AdSlot::AdSlot(QObject* parent) : QObject(parent) {}

AdSlot::AdSlot(PromotionsClient& client, UrlOpener& opener, QObject* parent)
    : QObject(parent), m_client(&client), m_opener(&opener) {}

PromotionsClient& AdSlot::client() {
  if (!m_client) m_client = ProcessSingleton<PromotionsClient>::instance();
  return *m_client;
}

UrlOpener& AdSlot::opener() {
  if (!m_opener) m_opener = ProcessSingleton<UrlOpener>::instance();
  return *m_opener;
}

void AdSlot::setPlacement(const QString& placement) {
  if (placement == m_placement) return;
  m_placement = placement;
  emit placementChanged();
}

QString AdSlot::imageUrl() const {
  return m_promotion ? promotionImageUrl(m_client ? m_client->serviceUrl() : QUrl(), *m_promotion) : QString();
}

QCoro::Task<> AdSlot::load() {
  if (m_loadStarted) co_return;
  m_loadStarted = true;
  QPointer<AdSlot> self(this);
  // The client lives for the whole process, so it may be used after this slot is gone.
  PromotionsClient& promotions = client();
  QJsonArray entries;
  try {
    entries = co_await promotions.fetchPromotions();
  } catch (const std::exception&) {
    co_return;
  }
  if (entries.isEmpty()) co_return;
  std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<qsizetype> pick(0, entries.size() - 1);
  std::optional<Promotion> chosen = Promotion::fromJson(entries.at(pick(random)));
  if (!chosen || !self) co_return;
  const QString id = chosen->id;
  m_promotion = std::move(chosen);
  emit promotionChanged();
  // Not awaited: the report must never hold up or fail the slot.
  promotions.trackImpression(id);
}

void AdSlot::open() {
  if (!m_promotion) return;
  try {
    opener().openUrl(promotionClickUrl(client().serviceUrl(), m_promotion->id));
  } catch (const std::exception&) {
    // A process without a URL opener simply cannot follow the banner; the host stays as it is.
  }
}

}  // namespace kav

#include "moc_ad_slot.cpp"
