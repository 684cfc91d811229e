/*
 * Pins down the two map forms of LocalExportRecord, its JSON form and its storage form: the exact
 * bytes written, the round trip back, the shapes refused and the date texts accepted. The cases
 * share one sample record whose creation time is built from local calendar fields, so the expected
 * texts do not depend on the machine's time zone. A refusal comes back as an empty optional, which
 * is why results are compared with nullopt.
 */
#include "features/library/local_export_record.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace kav {
namespace {

qint64 localMicros(int y, int mo, int d, int h, int mi, int s, int micros) {
  // The microseconds are added after the conversion because QTime holds nothing finer than
  // milliseconds.
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s)).toSecsSinceEpoch() * 1000000 + micros;
}

LocalExportRecord sample() {
  return {.id = QStringLiteral("1765791005123456"),
          .outputPath = QStringLiteral("/v/Kavendum Exports/out.mp4"),
          .preset = QStringLiteral("Square Post"),
          .width = 1080,
          .height = 1080,
          .durationSeconds = 12,
          .createdAtMicroseconds = localMicros(2026, 12, 15, 9, 30, 5, 123456)};
}

TEST(LocalExportRecord, JsonFormKeepsTheDocumentedOrderAndFractionDigits) {
  // Bytes are compared, so a changed member order fails as well as a changed value. The absent
  // thumbnail is written as null in this form.
  EXPECT_EQ(json::write(QVariant::fromValue(sample().toJson())),
            QByteArray(R"({"id":"1765791005123456","outputPath":"/v/Kavendum Exports/out.mp4","thumbnailPath":null,)"
                       R"("preset":"Square Post","width":1080,"height":1080,"durationSeconds":12,)"
                       R"("createdAt":"2026-12-15T09:30:05.123456"})"));
  // The storage form leaves the absent thumbnail out instead of writing null.
  EXPECT_EQ(json::write(QVariant::fromValue(sample().toStorageValue())),
            QByteArray(R"({"id":"1765791005123456","outputPath":"/v/Kavendum Exports/out.mp4","preset":"Square Post",)"
                       R"("width":1080,"height":1080,"durationSeconds":12,"createdAt":"2026-12-15T09:30:05.123456"})"));

  // Whole milliseconds give three fraction digits and anything finer gives six: 123000 becomes
  // .123 and 0 becomes .000, but 7 becomes .000007.
  const struct {
    int micros;
    const char* text;
  } fractions[] = {{123000, "2026-12-15T09:30:05.123"}, {0, "2026-12-15T09:30:05.000"},
                   {7, "2026-12-15T09:30:05.000007"}, {999999, "2026-12-15T09:30:05.999999"}};
  for (const auto& f : fractions)
    EXPECT_EQ(LocalExportRecord::formatCreatedAt(localMicros(2026, 12, 15, 9, 30, 5, f.micros)), QString::fromLatin1(f.text));
}

TEST(LocalExportRecord, ReadsBackWhatItWrites) {
  for (LocalExportRecord record : {sample(), sample()}) {
    const auto fromJson = LocalExportRecord::fromJson(record.toJson().toMap());
    EXPECT_EQ(fromJson, record);
    // Set after the JSON round trip, so toJson() is tried with a null thumbnail and
    // toStorageValue() with a filled one.
    record.thumbnailPath = QStringLiteral("/v/thumb.jpg");
    EXPECT_EQ(LocalExportRecord::fromJson(record.toStorageValue().toMap()), record);
  }
  const auto noThumbnail = LocalExportRecord::fromJson(sample().toStorageValue().toMap());
  ASSERT_TRUE(noThumbnail.has_value());
  EXPECT_EQ(noThumbnail->thumbnailPath, std::nullopt);
}

TEST(LocalExportRecord, AnyOtherShapeIsUnreadable) {
  const QVariantMap valid = sample().toJson().toMap();
  // Each entry spoils one member of a valid map, so a refusal can come from that member alone.
  // Nothing is converted: the text "1080" and the fraction 1080.5 are both refused as sizes, and
  // 30 February fails although its text has the right form.
  const std::pair<const char*, QVariant> broken[] = {
      {"width", QStringLiteral("1080")},      {"height", 1080.5},
      {"durationSeconds", QVariant()},        {"id", 1765791005},
      {"outputPath", QVariant()},             {"preset", QVariantList{}},
      {"createdAt", QStringLiteral("soon")},  {"createdAt", QStringLiteral("2026-02-30T10:00:00")},
      {"createdAt", 1765791005},              {"thumbnailPath", 5},
  };
  for (const auto& [key, value] : broken) {
    QVariantMap json = valid;
    json.insert(QString::fromLatin1(key), value);
    EXPECT_EQ(LocalExportRecord::fromJson(json), std::nullopt) << key;
  }
  QVariantMap missing = valid;
  missing.remove(QStringLiteral("height"));
  EXPECT_EQ(LocalExportRecord::fromJson(missing), std::nullopt);
}

TEST(LocalExportRecord, CreatedAtAcceptsIsoFormsWithAndWithoutZone) {
  const qint64 utcNoon = QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC).toSecsSinceEpoch() * 1000000;
  EXPECT_EQ(LocalExportRecord::parseCreatedAt(QStringLiteral("2026-12-15T12:00:00Z")), utcNoon);
  // 14:00:00.5 at +02:00 is 12:00:00.5 UTC, hence noon plus 500000 microseconds.
  EXPECT_EQ(LocalExportRecord::parseCreatedAt(QStringLiteral("2026-12-15T14:00:00.5+02:00")), utcNoon + 500000);
  // A space may replace the T, and a text without a zone is read as local time.
  EXPECT_EQ(LocalExportRecord::parseCreatedAt(QStringLiteral("2026-12-15 09:30:05")), localMicros(2026, 12, 15, 9, 30, 5, 0));
  // The seventh digit is cut off, not rounded: .1234567 gives 123456, where rounding would give
  // 123457.
  EXPECT_EQ(LocalExportRecord::parseCreatedAt(QStringLiteral("2026-12-15T09:30:05.1234567")),
            localMicros(2026, 12, 15, 9, 30, 5, 123456));
  EXPECT_EQ(LocalExportRecord::parseCreatedAt(QStringLiteral("")), std::nullopt);
  EXPECT_EQ(LocalExportRecord::parseCreatedAt(QStringLiteral("2026-12-15T25:00:00")), std::nullopt);
  // Found by fuzzing: years whose microseconds overflow.
  EXPECT_EQ(LocalExportRecord::parseCreatedAt(QStringLiteral("302026-01-01T00:00:00Z")), std::nullopt);
  EXPECT_EQ(LocalExportRecord::parseCreatedAt(QStringLiteral("-302026-01-01T00:00:00Z")), std::nullopt);
}

}  // namespace
}  // namespace kav
