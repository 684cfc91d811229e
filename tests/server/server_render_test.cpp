#include "server_test_support.h"

#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QSet>
#include <gtest/gtest.h>

namespace kav::test {
namespace {

// A loopback server that accepts connections and never answers on them.
class SilentSite {
 public:
  SilentSite() {
    m_server.listen(QHostAddress(QHostAddress::LocalHost), 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = m_server.nextPendingConnection()) socket->setParent(&m_server);
    });
  }
  QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path); }

 private:
  QTcpServer m_server;
};

// A loopback site for pages and their sub-requests, counting what it was asked for.
class TestSite {
 public:
  TestSite() { m_port = m_http.listen(QHostAddress(QHostAddress::LocalHost), 0); }
  template <typename Handler>
  void route(const QString& path, Handler handler) {
    m_http.route(path, [this, handler](const QHttpServerRequest& request) {
      ++m_hits;
      return handler(request);
    });
  }
  // Answers every path, counting each request.
  void answerEverything() {
    m_http.setMissingHandler([this](const QHttpServerRequest&, QHttpServerResponder&& responder) {
      ++m_hits;
      responder.write(QByteArrayLiteral("secret"), QByteArrayLiteral("text/plain"));
    });
  }
  QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path); }
  QString endpoint() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
  int hits() const { return m_hits; }

 private:
  QHttpServer m_http;
  quint16 m_port = 0;
  int m_hits = 0;
};

QString saveVideo(const QTemporaryDir& folder, const QByteArray& bytes) {
  const QString path = QDir(folder.path()).filePath(QStringLiteral("out.mp4"));
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  return path;
}

TEST(ServerRender, EachFrameIsTakenAtExactlyItsOwnTime) {
  ServerProcess server;
  ASSERT_TRUE(server.running());
  const HttpAnswer answer = httpCall("POST", server.url("/api/convert/html"), renderBody("html", colourChangePage, 64, 64, 1000, 10));
  ASSERT_EQ(answer.status, 200) << answer.body.left(300).toStdString();
  EXPECT_EQ(answer.header("Content-Type"), QByteArrayLiteral("video/mp4"));
  QTemporaryDir folder;
  const QString video = saveVideo(folder, answer.body);
  EXPECT_EQ(probe(video, "stream=codec_name,width,height,pix_fmt,r_frame_rate").split('\n'),
            QStringList({"h264", "64", "64", "yuv420p", "10/1"}));
  const QList<QByteArray> frames = decodeFrames(video, 64, 64);
  QStringList colours;
  for (const QByteArray& frame : frames) colours << centreColour(frame, 64, 64);
  // The CSS step at 0.45 s lands between frames 4 and 5, the timer at 0.75 s between 7 and 8.
  EXPECT_EQ(colours, QStringList({"red", "red", "red", "red", "red", "blue", "blue", "blue", "green", "green"}));
}

// Left half green; the right half follows requestAnimationFrame's time: red up to 0.4 s, then blue.
// Wider and taller than the browser's window, so a capture of the window instead of the page shows.
TEST(ServerRender, AnimationFramesSeeTheFramesOwnTimeAcrossTheWholePage) {
  const QString page = QStringLiteral(
      "<!doctype html><html><body style=margin:0><div style='position:fixed;left:0;top:0;width:50vw;height:100vh;background:#0f0'></div>"
      "<div id=r style='position:fixed;left:50vw;top:0;width:50vw;height:100vh;background:#f00'></div><script>"
      "requestAnimationFrame(function f(t){document.getElementById('r').style.background=t<400.5?'#f00':'#00f';"
      "requestAnimationFrame(f);});</script></body></html>");
  constexpr int width = 160, height = 96;
  ServerProcess server;
  ASSERT_TRUE(server.running());
  const HttpAnswer answer = httpCall("POST", server.url("/api/convert/html"), renderBody("html", page, width, height, 1000, 10));
  ASSERT_EQ(answer.status, 200) << answer.body.left(300).toStdString();
  QTemporaryDir folder;
  const QList<QByteArray> frames = decodeFrames(saveVideo(folder, answer.body), width, height);
  ASSERT_EQ(frames.size(), 10);
  QStringList left, right, corner;
  for (const QByteArray& frame : frames) {
    left << colourAt(frame, width, width / 4, height / 2);
    right << colourAt(frame, width, width * 3 / 4, height / 2);
    corner << colourAt(frame, width, width - 6, height - 6);
  }
  EXPECT_EQ(left.join(' '), QStringList(10, QStringLiteral("green")).join(' '));
  // Frame 4 is at exactly 0.4 s: a clock that also counted the load's real time would be past 0.4005.
  const QString expected = QStringLiteral("red red red red red blue blue blue blue blue");
  EXPECT_EQ(right.join(' '), expected);
  EXPECT_EQ(corner.join(' '), expected);
}

// Math.random is seeded by the page: two renders of one page draw the same frames, while the
// sequence still changes from frame to frame.
TEST(ServerRender, MathRandomRepeatsBetweenRendersOfOnePage) {
  ServerProcess server;
  ASSERT_TRUE(server.running());
  const QString page = QStringLiteral(
      "<!doctype html><html><body style=margin:0><script>"
      "const colours=['#f00','#0f0','#00f'];"
      "function f(){document.body.style.background=colours[Math.floor(Math.random()*3)];requestAnimationFrame(f);}"
      "requestAnimationFrame(f);</script></body></html>");
  QList<QStringList> runs;
  for (int run = 0; run < 2; ++run) {
    const HttpAnswer answer = httpCall("POST", server.url("/api/convert/html"), renderBody("html", page, 32, 32, 1000, 10));
    ASSERT_EQ(answer.status, 200) << answer.body.left(300).toStdString();
    QTemporaryDir folder;
    QStringList colours;
    for (const QByteArray& frame : decodeFrames(saveVideo(folder, answer.body), 32, 32)) colours << centreColour(frame, 32, 32);
    ASSERT_EQ(colours.size(), 10);
    runs << colours;
  }
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_GT(QSet<QString>(runs[0].begin(), runs[0].end()).size(), 1) << runs[0].join(' ').toStdString();
}

// A page that shows itself once its web font is ready has that moment in frame 0 already.
TEST(ServerRender, FrameZeroComesAfterTheFontsAreReady) {
  QFile font(QStringLiteral(KAV_TEST_WEB_FONT));
  ASSERT_TRUE(font.open(QIODevice::ReadOnly));
  const QString page = QStringLiteral(
                           "<!doctype html><html><head><style>@font-face{font-family:Web;src:url(data:font/woff2;base64,%1)}"
                           "body{margin:0;background:#f00;font:20px Web}</style></head><body>Ag<script>"
                           "document.fonts.load('20px Web').then(()=>document.fonts.ready).then(()=>"
                           "{document.body.style.background='#0f0';});</script></body></html>")
                           .arg(QString::fromLatin1(font.readAll().toBase64()));
  ServerProcess server;
  ASSERT_TRUE(server.running());
  const HttpAnswer answer = httpCall("POST", server.url("/api/convert/html"), renderBody("html", page, 32, 32, 300, 10));
  ASSERT_EQ(answer.status, 200) << answer.body.left(300).toStdString();
  QTemporaryDir folder;
  const QList<QByteArray> frames = decodeFrames(saveVideo(folder, answer.body), 32, 32);
  ASSERT_EQ(frames.size(), 3);
  for (const QByteArray& frame : frames) EXPECT_EQ(colourAt(frame, 32, 28, 28), QStringLiteral("green"));
}

TEST(ServerRender, RefusedAddressesSchemesAndRedirects) {
  TestSite secret;
  secret.answerEverything();
  TestSite site;
  site.route(QStringLiteral("/hop"), [&](const QHttpServerRequest&) {
    QHttpServerResponse redirect(QHttpServerResponse::StatusCode::Found);
    redirect.addHeader("Location", secret.url(QStringLiteral("/admin")).toUtf8());
    return redirect;
  });
  site.route(QStringLiteral("/hop-private"), [](const QHttpServerRequest&) {
    QHttpServerResponse redirect(QHttpServerResponse::StatusCode::Found);
    redirect.addHeader("Location", "http://10.0.0.1/");
    return redirect;
  });
  site.route(QStringLiteral("/hop-file"), [](const QHttpServerRequest&) {
    QHttpServerResponse redirect(QHttpServerResponse::StatusCode::Found);
    redirect.addHeader("Location", "file:///etc/passwd");
    return redirect;
  });
  site.route(QStringLiteral("/page"), [&](const QHttpServerRequest&) {
    return QHttpServerResponse(QByteArrayLiteral("text/html"),
                               ("<body style='margin:0;background:#00f'><img src='" + secret.url("/pixel.png") +
                                "'><iframe src='" + secret.url("/frame") + "'></iframe><script>fetch('" + secret.url("/fetch") +
                                "').catch(function(){});</script></body>").toUtf8());
  });
  // Only the test site itself is let through; everything else inward stays refused.
  ServerProcess server({QStringLiteral("--allow-address"), site.endpoint()});
  ASSERT_TRUE(server.running());

  struct Case {
    QString url;
    int status;
    QString error;
  };
  const QString own = QStringLiteral("http://127.0.0.1:%1/api/promos").arg(server.port());
  const QList<Case> cases{
      {own, 400, QStringLiteral("This address is not allowed: 127.0.0.1 port %1 is this server itself.").arg(server.port())},
      {QStringLiteral("http://localhost:%1/").arg(server.port()), 400, QStringLiteral("this server itself")},
      {secret.url("/admin"), 400, QStringLiteral("This address is not allowed: 127.0.0.1 is a loopback address.")},
      {QStringLiteral("http://[::1]/"), 400, QStringLiteral("::1 is a loopback address")},
      {QStringLiteral("http://10.0.0.1/"), 400, QStringLiteral("10.0.0.1 is a private network address")},
      {QStringLiteral("http://192.168.1.1/"), 400, QStringLiteral("192.168.1.1 is a private network address")},
      {QStringLiteral("http://169.254.169.254/latest/meta-data/"), 400, QStringLiteral("169.254.169.254 is a cloud metadata address")},
      {QStringLiteral("http://[fe80::1]/"), 400, QStringLiteral("is a link-local address")},
      {QStringLiteral("http://[fd00::1]/"), 400, QStringLiteral("fd00::1 is a unique-local address")},
      {QStringLiteral("http://0.0.0.0:%1/").arg(server.port()), 400, QStringLiteral("this server itself")},
      {QStringLiteral("file:///etc/passwd"), 400, QStringLiteral("Only http and https addresses can be rendered.")},
      {QStringLiteral("data:text/html,<p>x</p>"), 400, QStringLiteral("Only http and https addresses can be rendered.")},
      {QStringLiteral("ftp://example.org/"), 400, QStringLiteral("Only http and https addresses can be rendered.")},
      {site.url("/hop"), 400, QStringLiteral("This page leads to an address that is not allowed: 127.0.0.1 is a loopback address.")},
      {site.url("/hop-private"), 400, QStringLiteral("This page leads to an address that is not allowed: 10.0.0.1 is a private network address.")},
      // The browser itself never follows a web page into local files.
      {site.url("/hop-file"), 422, QStringLiteral("Could not load the page")},
  };
  for (const Case& c : cases) {
    const HttpAnswer answer = httpCall("POST", server.url("/api/convert/html"), renderBody("url", c.url));
    EXPECT_EQ(answer.status, c.status) << c.url.toStdString() << " " << answer.body.left(200).toStdString();
    EXPECT_TRUE(answer.error().contains(c.error)) << c.url.toStdString() << ": " << answer.error().toStdString()
                                                  << " (wanted " << c.error.toStdString() << ")";
  }
  EXPECT_EQ(secret.hits(), 0) << "no redirect reached the refused server";

  // Sub-requests of an allowed page to a refused address do not happen; the page still renders.
  const HttpAnswer page = httpCall("POST", server.url("/api/convert/html"), renderBody("url", site.url("/page"), 32, 32, 300, 10));
  EXPECT_EQ(page.status, 200) << page.error().toStdString();
  const HttpAnswer markup = httpCall("POST", server.url("/api/convert/html"),
                                     renderBody("html", "<img src='" + secret.url("/pixel.png") + "'><p>x</p>", 32, 32, 300, 10));
  EXPECT_EQ(markup.status, 200) << markup.error().toStdString();
  EXPECT_EQ(secret.hits(), 0) << "markup and sub-requests obey the same rules";
}

// A page that locks up its own main thread once it is running.
const QString lockingPage = QStringLiteral("<p>x</p><script>setTimeout(function(){for(;;){}},200);</script>");

TEST(ServerRender, ARenderOverItsTimeLimitSaysWhichLimitWasHit) {
  {
    ServerProcess server({QStringLiteral("--frame-limit"), QStringLiteral("0.1")});
    ASSERT_TRUE(server.running());
    const HttpAnswer stuck = httpCall("POST", server.url("/api/convert/html"), renderBody("html", lockingPage, 32, 32, 1000, 10));
    EXPECT_EQ(stuck.status, 504);
    EXPECT_EQ(stuck.error().toStdString(), "Rendering 10 frames took longer than the limit of 3 s.");
  }
}

// Crashes this test process (not the server) when the never-answered route's connection closes:
// the site's held futures outlive their sockets. Off until the test site drops them safely.
TEST(ServerRender, ALoadThatNeverEndsSaysItsLimit) {
  // A sub-resource whose server takes the request and never answers keeps the page loading.
  SilentSite site;
  ServerProcess server({QStringLiteral("--load-limit"), QStringLiteral("5"), QStringLiteral("--allow-private")});
  ASSERT_TRUE(server.running());
  const HttpAnswer unloaded = httpCall("POST", server.url("/api/convert/html"),
                                       renderBody("html", "<img src='" + site.url("/never.png") + "'>", 32, 32, 1000, 10));
  EXPECT_EQ(unloaded.status, 504);
  EXPECT_EQ(unloaded.error().toStdString(), "The page did not finish loading within the limit of 5 s.");
}

TEST(ServerRender, AFullQueueAnswersBusyWithRetryAfter) {
  ServerProcess server({QStringLiteral("--jobs"), QStringLiteral("1"), QStringLiteral("--queue"), QStringLiteral("0"),
                        QStringLiteral("--frame-limit"), QStringLiteral("0.1")});
  ASSERT_TRUE(server.running());
  // One render at a time and no room to wait: while the first runs, a second is turned away.
  QNetworkAccessManager network;
  QNetworkRequest first(server.url("/api/convert/html"));
  first.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  QNetworkReply* running = network.post(first, renderBody("html", lockingPage, 32, 32, 1000, 10));
  QTest::qWait(300);
  const HttpAnswer busy = httpCall("POST", server.url("/api/convert/html"), renderBody("html", "<p>x</p>"));
  EXPECT_EQ(busy.status, 503);
  EXPECT_FALSE(busy.error().isEmpty());
  // The wait is the running render's expected rest, from recent renders (none yet: 2 s), not a
  // fixed guess of tens of seconds.
  EXPECT_GT(busy.header("Retry-After").toInt(), 0);
  EXPECT_LE(busy.header("Retry-After").toInt(), 2);
  EXPECT_TRUE(QTest::qWaitFor([&] { return running->isFinished(); }, 60'000));
  EXPECT_EQ(running->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 504);
  delete running;
  // The slot is given back once the first render has ended.
  EXPECT_NE(httpCall("POST", server.url("/api/convert/html"), renderBody("html", "<p>x</p>", 32, 32, 200, 10)).status, 503);
}

}  // namespace
}  // namespace kav::test
