#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace kav {

// A JSON object that keeps its members in the order they were added (QJsonObject and
// QVariantMap sort their keys, which would lose the documented order of a record).
struct OrderedJsonObject {
  QList<std::pair<QString, QVariant>> members;

  OrderedJsonObject& add(const QString& key, QVariant value) {
    members.append({key, std::move(value)});
    return *this;
  }
  QVariantMap toMap() const;
  friend bool operator==(const OrderedJsonObject&, const OrderedJsonObject&) = default;
};

namespace json {

// Compact JSON text of a variant: null (invalid or null variant), bool, integers, doubles,
// strings, lists, maps (sorted keys) and OrderedJsonObject (members in order).
QByteArray write(const QVariant& value);

// Decodes JSON text whose top level is an object; nothing for invalid text or another top level.
std::optional<QVariantMap> readObject(const QByteArray& text);

// Decodes any JSON value (also a bare string or number); nothing for invalid text.
std::optional<QVariant> readValue(const QByteArray& text);

// True for a variant that came from a JSON integer (not a number with a fraction, not text).
bool isInteger(const QVariant& value);
// True for any JSON number.
bool isNumber(const QVariant& value);
bool isString(const QVariant& value);
bool isBool(const QVariant& value);
// True for a missing member or a JSON null.
bool isNull(const QVariant& value);

}  // namespace json
}  // namespace kav

Q_DECLARE_METATYPE(kav::OrderedJsonObject)
