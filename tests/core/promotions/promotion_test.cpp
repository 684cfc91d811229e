/*
 * Checks the plain functions behind the ad slot with tables of input and expected result: decoding
 * a list entry, building the picture and click addresses, and sizing the banner. The two size
 * functions complement each other, with adBannerSize choosing from a width and fitAdBanner
 * shrinking a banner to the space its host offers.
 */
#include "core/promotions/ad_slot.h"
#include "core/promotions/promotion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gmock/gmock.h>

using kav::Promotion;

namespace {

// QJsonDocument traditionally takes only an object or an array at the top level, so the text is
// wrapped in brackets and read back as element 0. This lets a bare string such as "p1" be tested
// as an entry too.
QJsonValue promotionJson(const char* json) {
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray("[") + json + "]");
  return document.array().at(0);
}

TEST(PromotionTest, AnEntryIsUsableOnlyWithATextIdAndTextOptionalMembers) {
  struct Case {
    const char* json;
    std::optional<Promotion> expected;
  };
  // Missing and null optional members both read as empty text, but a wrong type in one of them
  // rejects the whole entry. That holds for link as well, although the expected value in the first
  // row carries no link.
  const Case cases[] = {
      {R"({"id":"p1","name":"Spring","image":"/b/a.png","link":"https://x.example"})",
       Promotion{.id = "p1", .name = "Spring", .image = "/b/a.png"}},
      {R"({"id":"p1"})", Promotion{.id = "p1", .name = "", .image = ""}},
      {R"({"id":"p1","name":null,"image":null,"link":null})", Promotion{.id = "p1", .name = "", .image = ""}},
      {R"({"id":""})", std::nullopt},
      {R"({"name":"No id"})", std::nullopt},
      {R"({"id":7})", std::nullopt},
      {R"({"id":"p1","name":3})", std::nullopt},
      {R"({"id":"p1","image":{"src":"a.png"}})", std::nullopt},
      {R"({"id":"p1","link":false})", std::nullopt},
      {R"("p1")", std::nullopt},
      {R"(["p1"])", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_TRUE(Promotion::fromJson(promotionJson(c.json)) == c.expected);
  }
}

TEST(PromotionTest, ImageAddressIsAbsoluteOrAppendedToTheServiceAddress) {
  const QUrl service(QStringLiteral("http://127.0.0.1:8081"));
  struct Case {
    const char* image;
    const char* expected;
  };
  // Full http and https addresses pass unchanged. Other text is appended as it stands, with no
  // slash added, and an empty image stays empty instead of turning into the bare service address.
  const Case cases[] = {
      {"/banners/a.png", "http://127.0.0.1:8081/banners/a.png"},
      {"https://cdn.example/b.png", "https://cdn.example/b.png"},
      {"http://cdn.example/c.png", "http://cdn.example/c.png"},
      {"banners/d.png", "http://127.0.0.1:8081banners/d.png"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    const Promotion promotion{.id = "p", .name = "", .image = QString::fromUtf8(c.image)};
    EXPECT_EQ(kav::promotionImageUrl(service, promotion).toStdString(), c.expected);
  }
}

TEST(PromotionTest, ClickAddressQueryEncodesTheId) {
  const QUrl service(QStringLiteral("http://127.0.0.1:8081"));
  EXPECT_EQ(kav::promotionClickUrl(service, QStringLiteral("p1")).toString(QUrl::FullyEncoded).toStdString(),
            "http://127.0.0.1:8081/api/promos/click?id=p1&source=my-app");
  // Special characters must stay inside the id value. Left raw, the & would begin a second source
  // member and the # would turn the rest, including the real source, into a fragment.
  EXPECT_EQ(kav::promotionClickUrl(service, QStringLiteral("a b&source=evil#x")).toString(QUrl::FullyEncoded).toStdString(),
            "http://127.0.0.1:8081/api/promos/click?id=a%20b%26source%3Devil%23x&source=my-app");
}

TEST(PromotionTest, BannerSizeFollowsTheDesktopRule) {
  struct Case {
    double width;
    QSizeF expected;
  };
  // 900 is the first width with the fixed size. Below it the banner is half as wide as the window,
  // so 899 gives 449.5 and 0 gives an empty width at the same height of 56.
  const Case cases[] = {{800, {400, 56}}, {1200, {320, 100}}, {900, {320, 100}}, {899, {449.5, 56}}, {0, {0, 56}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(kav::adBannerSize(c.width), c.expected);
  }
}

TEST(PromotionTest, BannerShrinksToItsHostKeepingItsProportions) {
  struct Case {
    QSizeF banner;
    double available;
    QSizeF expected;
  };
  // The scale is the available width over the banner width, but at most 1: 188 / 320 = 0.5875
  // turns 100 into 58.75. Zero counts as not known yet, or the banner would collapse before its
  // host is laid out.
  const Case cases[] = {
      {{320, 100}, 188, {188, 58.75}},  // the expanded desktop sidebar
      {{320, 100}, 320, {320, 100}},
      {{320, 100}, 900, {320, 100}},    // never grows
      {{206, 56}, 396, {206, 56}},      // narrow home bottom
      {{320, 100}, 0, {320, 100}},      // host gave no width yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.available);
    EXPECT_EQ(kav::fitAdBanner(c.banner, c.available), c.expected);
  }
}

}  // namespace
