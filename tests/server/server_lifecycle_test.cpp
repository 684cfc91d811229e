#include "server_test_support.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <csignal>
#include <gtest/gtest.h>

namespace kav::test {
namespace {

// A page that keeps changing for a long render: 300 frames at 30 fps.
const QString busyPage = QStringLiteral(
    "<!doctype html><body style=margin:0><div id=b style='width:100vw;height:100vh'></div><script>"
    "requestAnimationFrame(function f(t){document.getElementById('b').style.background='hsl('+(t%360)+',80%,50%)';"
    "requestAnimationFrame(f);});</script></body>");

// The browsers (and their helpers) of this server's renders: their profiles are in its data folder.
QList<qint64> renderProcesses(const ServerProcess& server) { return processesOf(server.dataFolder() + QStringLiteral("/renders/")); }

QByteArray longRender() { return renderBody("html", busyPage, 64, 64, 30'000, 30); }

// Starts a render and returns once its browser is running; the reply is the caller's.
QNetworkReply* startRender(QNetworkAccessManager& network, ServerProcess& server, const QByteArray& body = longRender()) {
  QNetworkRequest request(server.url("/api/convert/html"));
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  QNetworkReply* reply = network.post(request, body);
  QTest::qWaitFor([&] { return !renderProcesses(server).isEmpty() || reply->isFinished(); }, 30'000);
  return reply;
}

bool rendersFolderIsEmpty(const ServerProcess& server) {
  return QDir(server.dataFolder() + QStringLiteral("/renders")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Waits for every process of this server's renders to be gone; the milliseconds it took.
qint64 waitForNoRenderProcesses(const ServerProcess& server) {
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return renderProcesses(server).isEmpty(); }, 20'000))
      << renderProcesses(server).size() << " processes left";
  return clock.elapsed();
}

TEST(ServerLifecycle, HangUpsDuringRendersNeitherCrashNorLeaveBrowsers) {
  ServerProcess server({QStringLiteral("--jobs"), QStringLiteral("2")});
  ASSERT_TRUE(server.running());
  QNetworkAccessManager network;
  qint64 slowest = 0;
  for (int round = 0; round < 50; ++round) {
    QNetworkReply* reply = startRender(network, server);
    ASSERT_FALSE(reply->isFinished()) << reply->readAll().toStdString();
    // Some hang up while the page loads, some while frames are taken.
    if (round % 2) QTest::qWait(round * 10);
    reply->abort();
    delete reply;
    slowest = std::max(slowest, waitForNoRenderProcesses(server));
    ASSERT_TRUE(server.running()) << "round " << round << ": " << server.errors().toStdString();
  }
  ::testing::Test::RecordProperty("slowest_browser_exit_ms", static_cast<int>(slowest));
  EXPECT_TRUE(QTest::qWaitFor([&] { return rendersFolderIsEmpty(server); }, 10'000));
  // Still serving, renders included.
  EXPECT_EQ(httpCall("POST", server.url("/api/convert/html"), renderBody("html", "<p>x</p>", 32, 32, 200, 10)).status, 200);
  const HttpAnswer health = httpCall("GET", server.url("/healthz"));
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(QJsonDocument::fromJson(health.body).object().value("rendersRunning").toInt(), 0);
}

TEST(ServerLifecycle, ATimeLimitedLoopingPageLeavesNoProcessAndNoProfile) {
  ServerProcess server({QStringLiteral("--frame-limit"), QStringLiteral("0.1")});
  ASSERT_TRUE(server.running());
  const HttpAnswer stuck = httpCall("POST", server.url("/api/convert/html"),
                                    renderBody("html", "<p>x</p><script>setTimeout(function(){for(;;){}},200);</script>", 32, 32, 1000, 10));
  EXPECT_EQ(stuck.status, 504);
  waitForNoRenderProcesses(server);
  EXPECT_TRUE(rendersFolderIsEmpty(server));
}

TEST(ServerLifecycle, DialogsAndAKilledRendererEndTheJobWithAClearMessage) {
  ServerProcess server;
  ASSERT_TRUE(server.running());
  // Nobody answers dialogs on a server: they are dismissed and the page goes on.
  const QString dialogs = QStringLiteral(
      "<p>x</p><script>alert('a');window.onbeforeunload=function(){return 'stay'};"
      "setTimeout(function(){confirm('b');prompt('c');document.body.style.background='#00f';},100);</script>");
  const HttpAnswer dismissed = httpCall("POST", server.url("/api/convert/html"), renderBody("html", dialogs, 32, 32, 500, 10), {}, 60'000);
  EXPECT_EQ(dismissed.status, 200) << dismissed.error().toStdString();

  // The page calls a loopback address once it has loaded; that call tells the test the render is
  // past its load, where a crash must end it rather than time out.
  QTcpServer beacon;
  ASSERT_TRUE(beacon.listen(QHostAddress::LocalHost, 0));
  ServerProcess open({QStringLiteral("--allow-private")});
  ASSERT_TRUE(open.running());
  const QString calling = busyPage + QStringLiteral("<script>onload=function(){new Image().src='http://127.0.0.1:%1/loaded.png'};</script>")
                                         .arg(beacon.serverPort());
  QNetworkAccessManager network;
  QNetworkReply* reply = startRender(network, open, renderBody("html", calling, 64, 64, 30'000, 30));
  ASSERT_TRUE(QTest::qWaitFor([&] { return beacon.hasPendingConnections() || reply->isFinished(); }, 30'000));
  ASSERT_FALSE(reply->isFinished()) << reply->readAll().toStdString();
  // The page's renderer is one of the browser's helpers; killing it (and any spare) is what a
  // renderer crash looks like.
  int killed = 0;
  QTest::qWaitFor(
      [&] {
        for (qint64 pid : renderProcesses(open)) {
          QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
          if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains("--type=renderer"))
            killed += ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
        }
        return reply->isFinished();
      },
      60'000);
  EXPECT_GT(killed, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 60'000)) << "a crashed renderer ends the job, not its time limit";
  EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 500);
  EXPECT_EQ(QJsonDocument::fromJson(reply->readAll()).object().value("error").toString(),
            QStringLiteral("The page crashed the browser's renderer."));
  delete reply;
  waitForNoRenderProcesses(open);
}

TEST(ServerLifecycle, SigtermAnswersTheRenderAndSigkillLeavesNothingAfterTheNextStart) {
  QTemporaryDir data;
  openToServer(data);
  {
    ServerProcess server({}, data.path());
    ASSERT_TRUE(server.running());
    QNetworkAccessManager network;
    QNetworkReply* reply = startRender(network, server);
    ASSERT_FALSE(reply->isFinished());
    server.process().terminate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 30'000));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 503);
    EXPECT_TRUE(QJsonDocument::fromJson(reply->readAll()).object().value("error").toString().contains("shutting down"));
    delete reply;
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.process().state() == QProcess::NotRunning; }, 30'000));
    EXPECT_EQ(server.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.process().exitCode(), 0);
    waitForNoRenderProcesses(server);
    EXPECT_TRUE(rendersFolderIsEmpty(server));
  }
  {
    ServerProcess server({}, data.path());
    ASSERT_TRUE(server.running());
    QNetworkAccessManager network;
    QNetworkReply* reply = startRender(network, server);
    ASSERT_FALSE(reply->isFinished());
    server.process().kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.process().state() == QProcess::NotRunning; }, 10'000));
    // The browser dies with its server, however the server died.
    waitForNoRenderProcesses(server);
    delete reply;
  }
  EXPECT_FALSE(QDir(data.path() + QStringLiteral("/renders")).isEmpty()) << "a killed server leaves its profiles behind";
  ServerProcess next({}, data.path());
  ASSERT_TRUE(next.running());
  EXPECT_TRUE(rendersFolderIsEmpty(next)) << "and the next start removes them";
}

TEST(ServerLifecycle, TheDataFolderAndDatabaseAreTheServersAlone) {
  ServerProcess server;
  ASSERT_TRUE(server.running());
  // Owner, group and others; the "user" bits are the test's own view.
  constexpr int modeBits = 0x7077;
  EXPECT_EQ(QFileInfo(server.dataFolder()).permissions() & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  for (const QString& name : QDir(server.dataFolder()).entryList({QStringLiteral("server.sqlite*")}, QDir::Files))
    EXPECT_EQ(QFileInfo(server.dataFolder() + '/' + name).permissions() & modeBits, QFile::ReadOwner | QFile::WriteOwner)
        << name.toStdString();
}

}  // namespace
}  // namespace kav::test
