#pragma once

#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <optional>

namespace kav {

struct PromotionPatch {
  std::optional<QString> id = std::nullopt;
  std::optional<QString> name = std::nullopt;
  std::optional<QString> image = std::nullopt;
};

// One banner offered by the promotions service.
struct Promotion {
  QString id;
  QString name;
  // Absolute ("http…") or relative to the promotions service address; empty for a text banner.
  QString image;

  // None unless the entry is an object with a non-empty text "id" and, where present and not
  // null, text "name", "image" and "link" (the link itself is not kept: taps go through the
  // service's click address).
  static std::optional<Promotion> fromJson(const QJsonValue& json);

  Promotion copyWith(const PromotionPatch& patch) const;

  friend bool operator==(const Promotion&, const Promotion&) = default;
};

// The address the banner picture is loaded from; empty when it has none. A relative image is
// appended as it stands, without adding a separator.
QString promotionImageUrl(const QUrl& serviceUrl, const Promotion& promotion);

// The service's click-through address for a tap; id and source are query-encoded.
QUrl promotionClickUrl(const QUrl& serviceUrl, const QString& promotionId);

// The name the service files impressions and clicks under.
inline const QString promotionSource = QStringLiteral("my-app");

}  // namespace kav
