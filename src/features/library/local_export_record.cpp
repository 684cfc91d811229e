/*
 * Converts library records to and from JSON, with the creation instant held as microseconds and
 * written as local ISO text. Storage uses the same JSON object as toJson, minus its null members.
 * Reading checks the shape of the members first and fills a record after that, so a caller gets a
 * complete record or nothing. Formatting splits an instant into whole seconds and a non-negative
 * fraction, and parsing adds the two parts together again.
 */
#include "local_export_record.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <limits>

namespace kav {
namespace {

constexpr qint64 kMicrosPerMilli = 1000;
constexpr qint64 kMicrosPerSecond = 1000000;

// Rounds down, where C++ division rounds toward zero. For -1 / 1000 the quotient is 0, the
// remainder is non-zero and the signs differ, so the result is -1. Instants before 1970 need this.
qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
// With a positive b the result lies in 0 to b - 1: floorMod(-1, 1000000) is -1 + 1000000 = 999999.
qint64 floorMod(qint64 a, qint64 b) { return a - floorDiv(a, b) * b; }

std::optional<int> toInt(const QVariant& value) {
  if (!json::isInteger(value)) return std::nullopt;
  const qint64 number = value.toLongLong();
  // The range is checked on the 64-bit number, because the cast below would silently change a
  // value that does not fit an int.
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(number);
}

}  // namespace

QDateTime LocalExportRecord::createdAt() const {
  return QDateTime::fromMSecsSinceEpoch(floorDiv(createdAtMicroseconds, kMicrosPerMilli));
}

QString LocalExportRecord::formatCreatedAt(qint64 microsecondsSinceEpoch) {
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(floorDiv(microsecondsSinceEpoch, kMicrosPerMilli));
  const QString seconds = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
  // Taken from the full instant, since the QDateTime above has already lost the digits below a
  // millisecond.
  const qint64 fraction = floorMod(microsecondsSinceEpoch, kMicrosPerSecond);
  // A fraction of 123456 leaves 456 and is written with six digits as .123456; 5000 leaves 0 and
  // becomes .005 below. The zero padding keeps the place value of the digits.
  if (fraction % kMicrosPerMilli != 0) return seconds + QStringLiteral(".%1").arg(fraction, 6, 10, QLatin1Char('0'));
  return seconds + QStringLiteral(".%1").arg(fraction / kMicrosPerMilli, 3, 10, QLatin1Char('0'));
}

std::optional<qint64> LocalExportRecord::parseCreatedAt(const QString& text) {
  static const QRegularExpression iso(QStringLiteral(
      R"(^([+-]?\d{4,6})-?(\d{2})-?(\d{2})(?:[T ](\d{2})(?::?(\d{2})(?::?(\d{2})(?:[.,](\d+))?)?)?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
  const QRegularExpressionMatch match = iso.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
  // Parts missing from the text are captured as empty strings, which toInt() reads as 0, so a date
  // alone means midnight.
  const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
  if (!date.isValid() || !time.isValid()) return std::nullopt;

  // Fraction digits beyond microseconds are dropped, as microseconds are all we keep.
  const QString fractionDigits = (match.captured(7) + QStringLiteral("000000")).left(6);
  // Padding on the right gives short fractions their proper size: "5" becomes "500000", half a
  // second, and not 5 microseconds.
  const qint64 micros = fractionDigits.toLongLong();

  const QString zone = match.captured(8);
  QDateTime dateTime;
  if (zone.isEmpty()) {
    dateTime = QDateTime(date, time);
  } else if (zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0) {
    dateTime = QDateTime(date, time, QTimeZone::utc());
  } else {
    QString digits = zone.mid(1);
    digits.remove(QLatin1Char(':'));
    // For "-05:30" the digits are "0530", giving (5 * 3600 + 30 * 60) * -1 = -19800 seconds. For
    // "+02" the minutes are empty and count as 0, giving 7200.
    const int offset = (digits.left(2).toInt() * 3600 + digits.mid(2, 2).toInt() * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    dateTime = QDateTime(date, time, QTimeZone(offset));
  }
  if (!dateTime.isValid()) return std::nullopt;
  const qint64 seconds = dateTime.toSecsSinceEpoch();
  // Microseconds since 1970 reach about 292,000 years either way; a year beyond that is no time
  // this library wrote.
  constexpr qint64 kMaxSeconds = std::numeric_limits<qint64>::max() / kMicrosPerSecond - 1;
  // The bound is one second below the largest that fits, which leaves room for the microseconds
  // added to the product.
  if (seconds > kMaxSeconds || seconds < -kMaxSeconds) return std::nullopt;
  // The fraction is added before 1970 too: one microsecond before the epoch is second -1 with
  // 999999, which gives -1.
  return seconds * kMicrosPerSecond + micros;
}

OrderedJsonObject LocalExportRecord::toJson() const {
  OrderedJsonObject json;
  json.add(QStringLiteral("id"), id)
      .add(QStringLiteral("outputPath"), outputPath)
      .add(QStringLiteral("thumbnailPath"), thumbnailPath ? QVariant(*thumbnailPath) : QVariant())
      .add(QStringLiteral("preset"), preset)
      .add(QStringLiteral("width"), width)
      .add(QStringLiteral("height"), height)
      .add(QStringLiteral("durationSeconds"), durationSeconds)
      .add(QStringLiteral("createdAt"), formatCreatedAt(createdAtMicroseconds));
  return json;
}

OrderedJsonObject LocalExportRecord::toStorageValue() const {
  OrderedJsonObject value;
  for (const auto& [key, member] : toJson().members)
    if (!json::isNull(member)) value.add(key, member);
  return value;
}

std::optional<LocalExportRecord> LocalExportRecord::fromJson(const QVariantMap& json) {
  const QVariant id = json.value(QStringLiteral("id"));
  const QVariant outputPath = json.value(QStringLiteral("outputPath"));
  const QVariant preset = json.value(QStringLiteral("preset"));
  const QVariant createdAt = json.value(QStringLiteral("createdAt"));
  const QVariant thumbnailPath = json.value(QStringLiteral("thumbnailPath"));
  if (!json::isString(id) || !json::isString(outputPath) || !json::isString(preset) || !json::isString(createdAt))
    return std::nullopt;
  // A thumbnail may be missing, as toStorageValue leaves it out, but one that is present must be
  // text.
  if (!json::isNull(thumbnailPath) && !json::isString(thumbnailPath)) return std::nullopt;
  const auto width = toInt(json.value(QStringLiteral("width")));
  const auto height = toInt(json.value(QStringLiteral("height")));
  const auto durationSeconds = toInt(json.value(QStringLiteral("durationSeconds")));
  const auto created = parseCreatedAt(createdAt.toString());
  if (!width || !height || !durationSeconds || !created) return std::nullopt;

  LocalExportRecord record;
  record.id = id.toString();
  record.outputPath = outputPath.toString();
  if (json::isString(thumbnailPath)) record.thumbnailPath = thumbnailPath.toString();
  record.preset = preset.toString();
  record.width = *width;
  record.height = *height;
  record.durationSeconds = *durationSeconds;
  record.createdAtMicroseconds = *created;
  return record;
}

}  // namespace kav

#include "moc_local_export_record.cpp"
