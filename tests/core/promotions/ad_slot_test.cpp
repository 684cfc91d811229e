/*
 * Drives an ad slot against a local fake HTTP server. load() fetches the promotion list through
 * the client, the slot takes one entry and an impression is reported by POST, while open() hands a
 * click address to a fake opener. The cases cover good, unusable, unreachable and late replies,
 * and a client destroyed with requests still out. Requests finish through the Qt event loop, so
 * tests wait for a condition before checking it, and use a short fixed wait where a request must
 * not appear.
 */
#include "core/promotions/ad_slot.h"
#include "core/promotions/promotions_client.h"
#include "support/await_task.h"
#include "support/fake_http_server.h"
#include "support/fake_url_opener.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>
#include <gmock/gmock.h>
#include <memory>

namespace kav::test {
namespace {

const QString listPath = QStringLiteral("/api/promos");
const QString trackPath = QStringLiteral("/api/promos/track");

// Each test gets a new server, client and opener, so the request log and the opened addresses
// start empty. Members are built in declaration order, and the client needs the server's address,
// so service must stay above client.
class AdSlotTest : public ::testing::Test {
 protected:
  void serveList(const QByteArray& json, int status = 200) {
    service.answer("GET", listPath, {.status = status, .body = json});
  }

  FakeHttpServer service;
  PromotionsClient client{service.url()};
  FakeUrlOpener opener;
};

TEST_F(AdSlotTest, ShowsTheOfferedPromotionAndReportsOneImpression) {
  service.answer("POST", trackPath, {.status = 204, .body = {}});
  serveList(R"([{"id":"p1","name":"Spring sale","image":"/banners/a.png","link":"https://shop.example"}])");
  AdSlot slot(client, opener);
  slot.setPlacement(QStringLiteral("USER_DASHBOARD_LEFT"));

  awaitTask(slot.load());

  ASSERT_TRUE(slot.ready());
  EXPECT_EQ(slot.name(), "Spring sale");
  // The list holds a relative image path, which the slot resolves against the service address.
  EXPECT_EQ(slot.imageUrl(), service.url().toString() + "/banners/a.png");
  const auto lists = service.requestsTo(listPath);
  ASSERT_EQ(lists.size(), 1);
  EXPECT_EQ(lists[0].query.queryItemValue(QStringLiteral("key")), "all");
  // The report is waited for on its own, since the end of load() does not promise that the POST
  // has arrived.
  ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo(trackPath).size() == 1; }));
  const auto track = service.requestsTo(trackPath).first();
  EXPECT_EQ(track.method, "POST");
  EXPECT_EQ(track.header("Content-Type"), "application/json");
  EXPECT_FALSE(track.hasHeader("Authorization"));
  EXPECT_EQ(QJsonDocument::fromJson(track.body).object(),
            (QJsonObject{{"id", "p1"}, {"type", "impression"}, {"source", "my-app"}}));

  // Loading a filled slot again must neither fetch nor report: both counts stay at 1 after the
  // wait.
  awaitTask(slot.load());
  QTest::qWait(50);
  EXPECT_EQ(service.requestsTo(listPath).size(), 1);
  EXPECT_EQ(service.requestsTo(trackPath).size(), 1);
}

TEST_F(AdSlotTest, AnythingUnusableLeavesTheSlotEmptyWithoutAnImpression) {
  struct Case {
    const char* name;
    int status;
    QByteArray body;
  };
  // One field of the wrong type spoils the entry even when its id is good, and a 500 is ignored
  // although its body would parse.
  const Case cases[] = {
      {"empty list", 200, "[]"},
      {"empty id", 200, R"([{"id":""}])"},
      {"no id", 200, R"([{"name":"Nameless"}])"},
      {"name not text", 200, R"([{"id":"p1","name":1}])"},
      {"entry not an object", 200, R"(["p1"])"},
      {"not an array", 200, R"({"id":"p1"})"},
      {"not JSON", 200, "<html></html>"},
      {"server error", 500, R"([{"id":"p1"}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    serveList(c.body, c.status);
    AdSlot slot(client, opener);
    awaitTask(slot.load());
    EXPECT_FALSE(slot.ready());
    EXPECT_EQ(slot.name(), "");
    EXPECT_EQ(slot.imageUrl(), "");
    // Opening an empty slot must do nothing. The opener and request log are shared by all rows, so
    // the checks after the loop cover every one.
    slot.open();
  }
  QTest::qWait(50);
  EXPECT_TRUE(service.requestsTo(trackPath).isEmpty());
  EXPECT_TRUE(opener.opened().isEmpty());
}

TEST_F(AdSlotTest, AnUnreachableServiceLeavesTheSlotEmpty) {
  PromotionsClient offline(QUrl(QStringLiteral("http://127.0.0.1:1")));
  AdSlot slot(offline, opener);
  // load() still has to finish here, with the failure showing only as an empty slot.
  awaitTask(slot.load());
  EXPECT_FALSE(slot.ready());
}

TEST_F(AdSlotTest, ATapOpensTheClickAddressAndAFailedOpenIsHarmless) {
  serveList(R"([{"id":"p 1"}])");
  AdSlot slot(client, opener);
  awaitTask(slot.load());
  ASSERT_TRUE(slot.ready());

  slot.open();
  opener.setSucceeds(false);
  slot.open();

  // The fake opener records an address even when told to fail, so both taps are counted.
  ASSERT_EQ(opener.opened().size(), 2);
  // The id is percent-encoded, so "p 1" becomes p%201. FullyEncoded keeps toString() from showing
  // it as a space again.
  EXPECT_EQ(opener.opened()[0].toString(QUrl::FullyEncoded),
            service.url().toString() + "/api/promos/click?id=p%201&source=my-app");
  EXPECT_TRUE(slot.ready());
}

TEST_F(AdSlotTest, EachSlotPicksAtRandomAmongTheOffers) {
  serveList(R"([{"id":"a","name":"A"},{"id":"b","name":"B"}])");
  QSet<QString> seen;
  // Stops once both names are seen. With an even pick, 40 slots agree by chance only once in 2^39
  // runs.
  for (int i = 0; i < 40 && seen.size() < 2; ++i) {
    AdSlot slot(client, opener);
    awaitTask(slot.load());
    ASSERT_TRUE(slot.ready());
    seen.insert(slot.name());
  }
  EXPECT_EQ(seen, (QSet<QString>{"A", "B"}));
}

TEST_F(AdSlotTest, ASlotClosedBeforeTheReplyShowsNothingAndReportsNothing) {
  service.answer("GET", listPath, {.status = 200, .body = R"([{"id":"p1"}])", .hold = true});
  auto* closing = new AdSlot(client, opener);
  closing->load();
  // The slot may be deleted only once the server holds its request; otherwise no reply would be
  // outstanding and the test would prove nothing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return service.heldCount() == 1; }));
  delete closing;
  service.release();
  QTest::qWait(200);

  // A slot created afterwards still works and makes the only report.
  serveList(R"([{"id":"p2"}])");
  AdSlot next(client, opener);
  awaitTask(next.load());
  ASSERT_TRUE(next.ready());
  ASSERT_TRUE(QTest::qWaitFor([&] { return service.requestsTo(trackPath).size() == 1; }));
  QTest::qWait(50);
  // A single report carrying p2 shows that the deleted slot never reported p1.
  const auto tracks = service.requestsTo(trackPath);
  ASSERT_EQ(tracks.size(), 1);
  EXPECT_EQ(QJsonDocument::fromJson(tracks[0].body).object().value("id").toString(), "p2");
}

// A client taken down with requests still out ends them, so no request waits for good.
TEST(PromotionsClientTest, RequestsInFlightEndWhenTheClientGoes) {
  FakeHttpServer service;
  service.answer("GET", listPath, {.status = 200, .body = R"([{"id":"p1"}])", .hold = true});
  service.answer("POST", trackPath, {.status = 204, .body = {}, .hold = true});
  auto client = std::make_unique<PromotionsClient>(service.url());
  bool listEnded = false;
  auto listing = [&]() -> QCoro::Task<> {
    try {
      co_await client->fetchPromotions();
    } catch (const PromotionsError&) {
    }
    listEnded = true;
  }();
  auto tracking = client->trackImpression(QStringLiteral("p1"));
  // Both requests must have reached the server first, so that the client really goes while they
  // are in flight.
  ASSERT_TRUE(QTest::qWaitFor([&] { return service.heldCount() == 2; }));

  client.reset();
  // No event loop runs between reset() and these checks, so destroying the client must itself end
  // both tasks.
  EXPECT_TRUE(listEnded);
  EXPECT_TRUE(tracking.isReady());
  service.release();
}

}  // namespace
}  // namespace kav::test
