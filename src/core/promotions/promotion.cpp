/*
 * Reads promotions from JSON and builds their image and click addresses. An entry is taken whole
 * or not at all: a missing or empty id, or an optional field that is not text, rejects it.
 */
#include "core/promotions/promotion.h"

#include <QJsonObject>

namespace kav {

namespace {

// Absent and null are both "not given"; anything else must be text.
bool optionalText(const QJsonObject& json, const char* key, QString* out) {
  const QJsonValue value = json.value(QLatin1String(key));
  if (value.isUndefined() || value.isNull()) return true;
  if (!value.isString()) return false;
  if (out) *out = value.toString();
  return true;
}

// Drops all trailing slashes, since the path joined on brings its own.
QString serviceBase(const QUrl& serviceUrl) {
  QString base = serviceUrl.toString();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return base;
}

}  // namespace

std::optional<Promotion> Promotion::fromJson(const QJsonValue& json) {
  if (!json.isObject()) return std::nullopt;
  const QJsonObject object = json.toObject();
  const QJsonValue id = object.value(QStringLiteral("id"));
  if (!id.isString() || id.toString().isEmpty()) return std::nullopt;
  Promotion promotion{.id = id.toString(), .name = {}, .image = {}};
  // The link is checked but not kept, hence the null target; a number there still rejects the
  // entry.
  if (!optionalText(object, "name", &promotion.name) || !optionalText(object, "image", &promotion.image) ||
      !optionalText(object, "link", nullptr))
    return std::nullopt;
  return promotion;
}

Promotion Promotion::copyWith(const PromotionPatch& patch) const {
  return Promotion{.id = patch.id.value_or(id), .name = patch.name.value_or(name), .image = patch.image.value_or(image)};
}

QString promotionImageUrl(const QUrl& serviceUrl, const Promotion& promotion) {
  if (promotion.image.isEmpty()) return {};
  if (promotion.image.startsWith(QLatin1String("http"))) return promotion.image;
  return serviceUrl.toString() + promotion.image;
}

QUrl promotionClickUrl(const QUrl& serviceUrl, const QString& promotionId) {
  // Encoding keeps an id such as "a&b" in one parameter, as "a%26b".
  const QByteArray query = "id=" + QUrl::toPercentEncoding(promotionId) + "&source=" +
                           QUrl::toPercentEncoding(promotionSource);
  // The text is encoded already, so it is parsed as such; strict mode yields an invalid URL
  // instead of repairing a malformed one.
  return QUrl::fromEncoded(serviceBase(serviceUrl).toUtf8() + "/api/promos/click?" + query, QUrl::StrictMode);
}

}  // namespace kav
