/*
 * Checks the JSON writer by its exact bytes and the reader through the type helpers that classify
 * the values it returns. Text that cannot be parsed gives nullopt, and readObject also gives it
 * for JSON that is not an object.
 */
#include "core/storage/json_text.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

TEST(JsonText, WritesEveryShapeCompactly) {
  OrderedJsonObject inner;
  inner.add(QStringLiteral("b"), true).add(QStringLiteral("a"), QStringLiteral("quote \" and \\ and é"));
  // The double 1.0 is written as 1, without a fraction. The ordered object keeps b before a as
  // added, while the QVariantMap comes out sorted, x before y.
  const QVariantList list{1, 2.5, 1.0, QVariant(), QVariant::fromValue(inner), QVariantMap{{QStringLiteral("y"), 2}, {QStringLiteral("x"), 1}}};
  EXPECT_EQ(json::write(list), QByteArray(R"([1,2.5,1,null,{"b":true,"a":"quote \" and \\ and é"},{"x":1,"y":2}])"));
  // Too large for 32 bits; all 16 digits must be written, with no exponent or rounding.
  EXPECT_EQ(json::write(QVariant::fromValue(qint64(1734220800123456))), QByteArray("1734220800123456"));
}

TEST(JsonText, ReadKeepsIntegersApartFromFractions) {
  const auto object = json::readObject(R"({"whole":7,"fraction":7.5,"text":"7","flag":false,"nothing":null})");
  ASSERT_TRUE(object.has_value());
  EXPECT_TRUE(json::isInteger(object->value(QStringLiteral("whole"))));
  EXPECT_FALSE(json::isInteger(object->value(QStringLiteral("fraction"))));
  EXPECT_TRUE(json::isNumber(object->value(QStringLiteral("fraction"))));
  EXPECT_FALSE(json::isInteger(object->value(QStringLiteral("text"))));
  EXPECT_TRUE(json::isString(object->value(QStringLiteral("text"))));
  EXPECT_TRUE(json::isBool(object->value(QStringLiteral("flag"))));
  EXPECT_TRUE(json::isNull(object->value(QStringLiteral("nothing"))));
  // A missing member looks the same as an explicit null, so isNull() alone cannot tell them apart.
  EXPECT_TRUE(json::isNull(object->value(QStringLiteral("missing"))));
}

TEST(JsonText, RejectsNonObjectsAndBrokenText) {
  EXPECT_EQ(json::readObject("[1]"), std::nullopt);
  EXPECT_EQ(json::readObject("{\"a\":"), std::nullopt);
  EXPECT_EQ(json::readValue("{broken"), std::nullopt);
  EXPECT_EQ(json::readValue("1,2"), std::nullopt);
  // Unlike readObject, readValue accepts a single bare value at the top level.
  EXPECT_EQ(json::readValue("\"x\""), QVariant(QStringLiteral("x")));
}

}  // namespace
}  // namespace kav
