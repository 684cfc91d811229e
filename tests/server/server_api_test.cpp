/*
 * Runs the server program with command-line arguments and over HTTP, and checks its tokens,
 * promotions, error answers and listening address from the outside. serverCommand gives an exit
 * code and the printed output of one command, while ServerProcess stays up for httpCall to query.
 * A token made by a command reaches a running server only through storage both were pointed at, a
 * data folder or a PostgreSQL database, so the tests create tokens first and revoke them while the
 * server runs.
 */
#include "server_test_support.h"

#include "server/postgres_test_database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace kav::test {
namespace {

// The token goes into the header as it stands, so callers trim the command output first; a line
// end left on it would become part of the header value.
QByteArray bearer(const QString& token) {
  return "Bearer " + token.toUtf8();
}

// Order matters here: ana's account is deleted halfway through, so the calls that need her token
// to work come before that, and ben's token is kept for the revocation at the end.
TEST(ServerApi, TokenLifecycleFromTheCommandLineAndTheApi) {
  QTemporaryDir data;
  openToServer(data);
  const QStringList dataArguments{QStringLiteral("--data"), data.path()};
  // The first value is the exit code and the second the output. The whole trimmed output is used
  // as the token, so extra text printed by the command would break the requests below.
  const auto [added, token] = serverCommand(QStringList{"token", "add", "ana"} + dataArguments);
  ASSERT_EQ(added, 0) << token.toStdString();
  const QString anaToken = token.trimmed();
  const auto [addedBen, benOutput] = serverCommand(QStringList{"token", "add", "ben"} + dataArguments);
  ASSERT_EQ(addedBen, 0);
  const QString benToken = benOutput.trimmed();
  // A name already in use must make the command fail, not replace the first token, which is still
  // used below.
  EXPECT_NE(serverCommand(QStringList{"token", "add", "ana"} + dataArguments).first, 0);
  const auto [listed, list] = serverCommand(QStringList{"token", "list"} + dataArguments);
  EXPECT_EQ(listed, 0);
  EXPECT_TRUE(list.contains("ana") && list.contains("ben"));
  EXPECT_FALSE(list.contains(anaToken)) << "the list shows names, never tokens";

  // Started on the folder the commands wrote to, which is how it knows both tokens.
  ServerProcess server({}, data.path());
  ASSERT_TRUE(server.running()) << server.errors().toStdString();

  const HttpAnswer me = httpCall("GET", server.url("/api/auth/me"), {}, {{"Authorization", bearer(anaToken)}});
  EXPECT_EQ(me.status, 200);
  const QJsonObject user = QJsonDocument::fromJson(me.body).object().value("user").toObject();
  EXPECT_EQ(user.value("name").toString(), QStringLiteral("ana"));
  EXPECT_TRUE(user.value("id").isString());

  // No header, an unknown token, and a valid token under the wrong scheme. The last shows that the
  // scheme is checked as well as the token.
  for (const QList<QPair<QByteArray, QByteArray>>& headers :
       {QList<QPair<QByteArray, QByteArray>>{}, {{"Authorization", "Bearer nope"}}, {{"Authorization", "Basic " + anaToken.toUtf8()}}}) {
    const HttpAnswer refused = httpCall("GET", server.url("/api/auth/me"), {}, headers);
    EXPECT_EQ(refused.status, 401);
    EXPECT_FALSE(refused.error().isEmpty());
  }

  // The same body gives 201 with a token and 401 without, so only the token makes the difference.
  // The 400 further down is sent with a token, so it comes from the body.
  const HttpAnswer recorded = httpCall("POST", server.url("/api/exports/record"), R"({"presetId":"reels","duration":12})",
                                       {{"Authorization", bearer(anaToken)}});
  EXPECT_EQ(recorded.status, 201);
  EXPECT_EQ(httpCall("POST", server.url("/api/exports/record"), R"({"presetId":"reels","duration":12})").status, 401);
  EXPECT_EQ(httpCall("POST", server.url("/api/exports/record"), R"({"duration":"x"})", {{"Authorization", bearer(anaToken)}}).status, 400);

  // Deleting the account also ends its token: the header that was accepted here gets 401 on the
  // next call.
  EXPECT_EQ(httpCall("DELETE", server.url("/api/auth/delete-account"), {}, {{"Authorization", bearer(anaToken)}}).status, 200);
  EXPECT_EQ(httpCall("GET", server.url("/api/auth/me"), {}, {{"Authorization", bearer(anaToken)}}).status, 401);
  EXPECT_EQ(httpCall("DELETE", server.url("/api/auth/delete-account")).status, 401);

  // Revoking from the command line ends the session at once, with the server running.
  EXPECT_EQ(httpCall("GET", server.url("/api/auth/me"), {}, {{"Authorization", bearer(benToken)}}).status, 200);
  EXPECT_EQ(serverCommand(QStringList{"token", "revoke", "ben"} + dataArguments).first, 0);
  EXPECT_EQ(httpCall("GET", server.url("/api/auth/me"), {}, {{"Authorization", bearer(benToken)}}).status, 401);
  // Revoking a name that is already gone is an error, not a silent success.
  EXPECT_NE(serverCommand(QStringList{"token", "revoke", "ben"} + dataArguments).first, 0);

  // Read last, so that it covers each request that carried a token.
  const QString log = server.errors();
  EXPECT_FALSE(log.contains(anaToken) || log.contains(benToken));
}

// Two API nodes on one PostgreSQL database: a token made on the command line opens a session on
// both, and revoking it ends the session on both.
TEST(ServerApiOnPostgres, TwoNodesShareTokensAndRecords) {
  server::TestPostgresDatabase database;
  if (qEnvironmentVariableIsEmpty("KAV_TEST_POSTGRES_URL"))
    GTEST_SKIP() << "no PostgreSQL server: run through scripts/with-postgres.sh";
  // With the variable set, a missing database is a failure and not a reason to skip.
  ASSERT_FALSE(database.url().isEmpty());
  const QStringList shared{QStringLiteral("--database"), database.url()};
  // The token commands still want a data folder of their own, as every start does.
  QTemporaryDir data;
  openToServer(data);
  const QStringList command = shared + QStringList{QStringLiteral("--data"), data.path()};
  const auto [added, output] = serverCommand(QStringList{"token", "add", "ana"} + command);
  ASSERT_EQ(added, 0) << output.toStdString();
  const QString token = output.trimmed();

  // The nodes get only the database argument, not the commands' data folder, so the token can
  // reach them only through the database.
  ServerProcess first(shared);
  ServerProcess second(shared);
  ASSERT_TRUE(first.running()) << first.errors().toStdString();
  ASSERT_TRUE(second.running()) << second.errors().toStdString();
  // Both nodes must accept the token first; otherwise the 401 after the revocation would prove
  // nothing.
  for (ServerProcess* node : {&first, &second})
    EXPECT_EQ(httpCall("GET", node->url("/api/auth/me"), {}, {{"Authorization", bearer(token)}}).status, 200);
  EXPECT_EQ(httpCall("POST", first.url("/api/exports/record"), R"({"presetId":"reels","duration":12})",
                     {{"Authorization", bearer(token)}})
                .status,
            201);
  // The nodes are asked right after the command, with no waiting, so a node that went on accepting
  // a remembered token would fail here.
  EXPECT_EQ(serverCommand(QStringList{"token", "revoke", "ana"} + command).first, 0);
  for (ServerProcess* node : {&first, &second})
    EXPECT_EQ(httpCall("GET", node->url("/api/auth/me"), {}, {{"Authorization", bearer(token)}}).status, 401);
}

TEST(ServerApi, PromotionsListTrackAndClickThrough) {
  {
    // With no promotions given, the list is an empty array with status 200, not an error.
    ServerProcess bare;
    ASSERT_TRUE(bare.running());
    const HttpAnswer none = httpCall("GET", bare.url("/api/promos?key=all"));
    EXPECT_EQ(none.status, 200);
    EXPECT_EQ(QJsonDocument::fromJson(none.body).array().size(), 0);
  }
  QTemporaryFile file;
  ASSERT_TRUE(file.open());
  // The second entry has a link that is not a web address. It is loaded and listed like the first,
  // and the difference shows only when it is clicked.
  file.write(R"json([{"id":"p1","name":"Try it","link":"https://example.org/offer?a=1"},{"id":"p2","name":"Bad","link":"javascript:alert(1)"}])json");
  // Closing writes the buffered text to disk before the server reads it. The file itself stays
  // until the object is destroyed.
  file.close();
  ServerProcess server({QStringLiteral("--promotions"), file.fileName()});
  ASSERT_TRUE(server.running()) << server.errors().toStdString();
  const HttpAnswer list = httpCall("GET", server.url("/api/promos?key=all"));
  EXPECT_EQ(QJsonDocument::fromJson(list.body).array().size(), 2);
  EXPECT_TRUE(list.header("Content-Type").startsWith("application/json"));

  // A known id with a known type is accepted, an unknown id gives 404, and a known id with an
  // unknown type gives 400.
  EXPECT_EQ(httpCall("POST", server.url("/api/promos/track"), R"({"id":"p1","type":"impression","source":"my-app"})").status, 200);
  EXPECT_EQ(httpCall("POST", server.url("/api/promos/track"), R"({"id":"nope","type":"impression"})").status, 404);
  EXPECT_EQ(httpCall("POST", server.url("/api/promos/track"), R"({"id":"p1","type":"other"})").status, 400);

  // The redirect itself is examined, not followed. The Location must keep the link's own query,
  // a=1, and gain nothing from the click's source.
  const HttpAnswer click = httpCall("GET", server.url("/api/promos/click?id=p1&source=my-app"));
  EXPECT_EQ(click.status, 302);
  EXPECT_EQ(click.header("Location"), QByteArrayLiteral("https://example.org/offer?a=1"));
  // The id p2 exists, yet its javascript: link is answered like an unknown id instead of being
  // sent as a redirect.
  EXPECT_EQ(httpCall("GET", server.url("/api/promos/click?id=p2&source=my-app")).status, 404);
  EXPECT_EQ(httpCall("GET", server.url("/api/promos/click?id=zz")).status, 404);

  // Valid JSON of the wrong shape, an object where a list is expected, must stop the start. Port 0
  // lets the system pick a free port, so a taken port cannot be the cause of the failure.
  QTemporaryFile broken;
  ASSERT_TRUE(broken.open());
  broken.write("{\"not\":\"an array\"}");
  broken.close();
  EXPECT_NE(serverCommand({"--listen", "127.0.0.1:0", "--promotions", broken.fileName()}).first, 0);
}

TEST(ServerApi, ErrorsAreJsonAndLimitsAreEnforced) {
  ServerProcess server;
  ASSERT_TRUE(server.running());
  const HttpAnswer missing = httpCall("GET", server.url("/api/nothing"));
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.error(), QStringLiteral("Not found."));

  // 4000 is above the limit of 3840, and the message has to name the field and its range.
  const HttpAnswer badSize = httpCall("POST", server.url("/api/convert/html"), renderBody("html", "<p>x</p>", 4000, 64));
  EXPECT_EQ(badSize.status, 400);
  EXPECT_EQ(badSize.error(), QStringLiteral("Width must be a whole number from 16 to 3840."));

  // 6 * 1024 * 1024 is 6,291,456 characters, so the text alone is over the 5 MB limit.
  QByteArray huge = renderBody("html", QString(6 * 1024 * 1024, QLatin1Char('x')));
  const HttpAnswer tooLarge = httpCall("POST", server.url("/api/convert/html"), huge);
  EXPECT_EQ(tooLarge.status, 413);
  EXPECT_EQ(tooLarge.error(), QStringLiteral("The request is larger than 5 MB."));
  // The server is still there for the next request.
  EXPECT_EQ(httpCall("GET", server.url("/api/promos")).status, 200);

  // The size check above was reached without any token, so this route does not demand one, but a
  // token that is sent must be valid. The body is well formed, which leaves the token as the
  // reason for the refusal.
  const HttpAnswer wrongToken = httpCall("POST", server.url("/api/convert/html"), renderBody("html", "<p>x</p>"),
                                         {{"Authorization", "Bearer forged"}});
  EXPECT_EQ(wrongToken.status, 401);
}

TEST(ServerApi, BindsOnlyTheGivenAddress) {
  ServerProcess server;
  ASSERT_TRUE(server.running());
  EXPECT_EQ(server.base().host(), QStringLiteral("127.0.0.1"));
  // The first server still holds the port at this point, so the second start has to exit with an
  // error.
  EXPECT_NE(serverCommand({"--listen", "127.0.0.1:" + QString::number(server.port())}).first, 0)
      << "a taken port is an error, not a silent move elsewhere";
}

}  // namespace
}  // namespace kav::test
