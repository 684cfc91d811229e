/*
 * Converts between QVariant trees and compact JSON text, and classifies variants by their stored
 * type. Writing recurses through lists and maps by hand, because QJsonObject would sort the
 * members that OrderedJsonObject must keep in order. Reading goes through Qt's parser and returns
 * an empty optional on bad input. Numbers and strings get their text from small helpers, so their
 * escaping and precision are decided in one place.
 */
#include "json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>
#include <cmath>

namespace kav {

// The member order is lost, since QVariantMap sorts by key, and a later duplicate key replaces the
// earlier value.
QVariantMap OrderedJsonObject::toMap() const {
  QVariantMap map;
  for (const auto& [key, value] : members) map.insert(key, value);
  return map;
}

namespace json {
namespace {

QByteArray quoted(const QString& text) {
  // Let Qt do the escaping: a one-element array is written as ["..."].
  const QByteArray wrapped = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  // Drops the two brackets: the text a"b arrives as ["a\"b"] and leaves as "a\"b", with its quotes
  // kept.
  return wrapped.mid(1, wrapped.size() - 2);
}

QByteArray number(double value) {
  if (!std::isfinite(value)) return "null";  // JSON has no NaN or infinity
  // Uses the fewest digits that read back as the same double: 0.1 stays 0.1, and 2.0 becomes 2, so
  // the text does not show that it was a double.
  return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

QByteArray write(const QVariant& value) {
  if (!value.isValid() || value.isNull()) {
    // A null QString is still a string for our purposes only when typed as one.
    if (value.typeId() == QMetaType::QString) return quoted(QString());
    return "null";
  }
  // Handled before the switch because the type id of a custom type is only known at run time and
  // cannot be a case label.
  if (value.canConvert<OrderedJsonObject>() && value.typeId() == qMetaTypeId<OrderedJsonObject>()) {
    const auto object = value.value<OrderedJsonObject>();
    QByteArray out = "{";
    bool first = true;
    for (const auto& [key, member] : object.members) {
      if (!first) out += ',';
      first = false;
      out += quoted(key) + ':' + write(member);
    }
    return out + '}';
  }
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value.toBool() ? "true" : "false";
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
      // Integers are written from 64-bit values rather than through double, so 9007199254740993
      // keeps its last digit.
      return QByteArray::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
      return QByteArray::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return number(value.toDouble());
    case QMetaType::QString:
      return quoted(value.toString());
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
      QByteArray out = "[";
      bool first = true;
      for (const QVariant& element : value.toList()) {
        if (!first) out += ',';
        first = false;
        out += write(element);
      }
      return out + ']';
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
      // A hash has no stable order; going through a map writes its keys sorted, so equal contents
      // give equal text.
      const QVariantMap map = value.toMap();
      QByteArray out = "{";
      bool first = true;
      for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (!first) out += ',';
        first = false;
        out += quoted(it.key()) + ':' + write(it.value());
      }
      return out + '}';
    }
    default:
      // Other types are stored as their string form and read back as plain strings. A type without
      // a string conversion ends up as "".
      return quoted(value.toString());
  }
}

// Empty text is a parse error and a top-level array is not an object, so both give an empty
// optional.
std::optional<QVariantMap> readObject(const QByteArray& text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  return document.object().toVariantMap();
}

std::optional<QVariant> readValue(const QByteArray& text) {
  // QJsonDocument accepts only an object or array at the top, so wrap the value in an array.
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson("[" + text + "]", &error);
  // The size test catches text that is not exactly one value: 5 becomes [5] and passes, while
  // empty text becomes [] and 1,2 becomes [1,2], and both are refused.
  if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
    return std::nullopt;
  return document.array().at(0).toVariant();
}

// Looks at the stored type, not the value, so a double holding 3.0 is not an integer here.
bool isInteger(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
      return true;
    default:
      return false;
  }
}

bool isNumber(const QVariant& value) {
  return isInteger(value) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

bool isString(const QVariant& value) { return value.typeId() == QMetaType::QString; }

bool isBool(const QVariant& value) { return value.typeId() == QMetaType::Bool; }

// A null QString still has the string type and so does not count as null, in line with write(),
// which gives it quotes.
bool isNull(const QVariant& value) { return !value.isValid() || value.typeId() == QMetaType::Nullptr; }

}  // namespace json
}  // namespace kav
