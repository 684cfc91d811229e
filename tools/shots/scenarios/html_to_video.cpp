// The "HTML" tab: each input mode empty and filled, a validation error, a render in progress, a
// finished result playing in the pane and a failure told by the backend. A stand-in backend on
// loopback plays the remote renderer and serves a tiny MP4 made by ffmpeg.
#include "../scenario.h"
#include "../shot_steps.h"

#include "core/api/api_client.h"
#include "core/platform/file_picker.h"
#include "core/platform/paths.h"
#include "core/process_singleton.h"
#include "core/storage/app_preferences.h"

#include <QFile>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QCoro/QCoroTask>
#include <algorithm>

namespace kav::shots {
namespace {

// Drives the HTML tab through an API client whose far end is an HTTP server in the same process. A
// seed sets how that server will answer and makes the client current; the steps then fill fields,
// click or start a conversion, and wait for what the shot needs. Server, client and answer mode
// are shared by the scenarios of a run, so each seed sets the mode anew. The server works from Qt
// signals and answers only while the event loop runs.
constexpr int kHtmlTab = 2;

// Answers POST /api/convert/html once the whole body has arrived: with the video, with an error,
// or never (a render that is still going).
class StandInRenderer {
 public:
  // The first two send the stored body, with status 200 or 422; the last takes in the request and
  // leaves the connection open without a reply.
  enum class Mode { video, error, never };

  StandInRenderer() {
    // Port 0 lets the system choose a free port. url() reads the number back, so it is meaningful
    // only after this call.
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
      // One signal may stand for several waiting connections, so the queue is emptied until it
      // returns null.
      while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
      }
    });
  }

  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }
  // Applies to requests completed from now on. Leaving out the body clears the one from the
  // previous shot.
  void setMode(Mode mode, QByteArray body = {}) {
    m_mode = mode;
    m_body = std::move(body);
  }

 private:
  void answer(QTcpSocket* socket) {
    // A request can arrive in several pieces, so bytes are gathered per socket across calls. The
    // reference points into the hash and is dead once the entry is removed below.
    QByteArray& pending = m_pending[socket];
    pending += socket->readAll();
    const qsizetype headerEnd = pending.indexOf("\r\n\r\n");
    if (headerEnd < 0) return;
    qsizetype length = 0;
    // Header names are case-insensitive, hence the lower case. The name with its colon is 15
    // characters: "Content-Length: 42" leaves " 42", trimmed to 42. Without the header the length
    // stays 0 and the request ends with its headers.
    for (const QByteArray& line : pending.left(headerEnd).split('\n'))
      if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
    // The 4 is the \r\n\r\n that closes the headers. With headers ending at 200 and a length of
    // 50, the answer waits for 254 bytes.
    if (pending.size() < headerEnd + 4 + length) return;
    m_pending.remove(socket);
    switch (m_mode) {
      case Mode::video: write(socket, "200 OK", "video/mp4", m_body); break;
      case Mode::error: write(socket, "422 Unprocessable Entity", "application/json", m_body); break;
      case Mode::never: break;
    }
  }

  static void write(QTcpSocket* socket, const char* status, const char* type, const QByteArray& body) {
    socket->write(QByteArray("HTTP/1.1 ") + status + "\r\nContent-Type: " + type +
                  "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // Closes only after the queued bytes have been written, so the body is not cut short.
    socket->disconnectFromHost();
  }

  QTcpServer m_server;
  Mode m_mode = Mode::never;
  QByteArray m_body;
  QHash<QTcpSocket*, QByteArray> m_pending;
};

// Hands over one prepared page, as if the user had picked it.
class PreparedPagePicker final : public FilePicker {
 public:
  QString path;
  QCoro::Task<QStringList> pickFiles(QStringList, bool) override {
    const QStringList picked{path};
    co_return picked;
  }
};

// Makes three seconds at 24 frames per second, 72 frames, and returns the file's bytes rather than
// its path, because the server sends them from memory. A file that cannot be opened gives an empty
// array.
QByteArray renderedVideo(const QString& folder) {
  const QString path = paths::join(folder, QStringLiteral("rendered.mp4"));
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"),
               {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=216x384:rate=24:duration=3", "-pix_fmt",
                "yuv420p", "-c:v", "libx264", path});
  ffmpeg.waitForFinished(60'000);
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything each shot starts from: the landing seen and the backend pointed at the stand-in.
StandInRenderer& seedHtmlTab(StandInRenderer::Mode mode, QByteArray body = {}) {
  // Built on the first seed and kept until the process ends. The renderer comes first since the
  // client's base URL contains its port, and the client's address, installed below, must outlive
  // the seed.
  static StandInRenderer renderer;
  static ApiClient client(ApiClientConfig{.baseUrl = renderer.url()});
  renderer.setMode(mode, std::move(body));
  ProcessSingleton<ApiClient>::setInstance(&client);
  QCoro::waitFor(appPreferences().setHasSeenOnboarding());
  return renderer;
}

// Walks the tree depth first; hidden items count as matches too, unlike in byObjectName of
// editor.cpp.
QQuickItem* findNamed(QQuickItem* item, const QString& objectName) {
  if (!item) return nullptr;
  if (item->objectName() == objectName) return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = findNamed(child, objectName)) return found;
  return nullptr;
}

// Null when the view is not in the window or holds no such object, so callers test it before use.
QObject* viewModel(QQuickWindow* window) {
  QQuickItem* view = findNamed(window->contentItem(), QStringLiteral("htmlToVideoView"));
  return view ? view->property("viewModel").value<QObject*>() : nullptr;
}

void setFieldText(QQuickWindow* window, const QString& field, const QString& text) {
  if (QQuickItem* item = findAccessible(window, field)) item->setProperty("text", text);
}

// Brings a control into sight in its scrolling column, as a user would scroll to it.
void scrollTo(QQuickWindow* window, const QString& name) {
  QQuickItem* item = findAccessible(window, name);
  // Climbs from the control to the nearest flickable ancestor and scrolls only that one. If the
  // control was not found the loop does not start.
  for (QQuickItem* parent = item ? item->parentItem() : nullptr; parent; parent = parent->parentItem()) {
    if (!parent->inherits("QQuickFlickable")) continue;
    auto* content = parent->property("contentItem").value<QQuickItem*>();
    // Measured against the content rather than the window, so the present scroll position does not
    // matter.
    const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
    // With 1500 of content in a height of 600 the furthest is 900: a control at 700 scrolls to
    // 676, one at 1200 stops at 900, one at 10 at 0. The max keeps the upper bound from falling
    // below 0, as std::clamp needs ordered bounds.
    const qreal furthest = std::max<qreal>(0, parent->property("contentHeight").toReal() - parent->height());
    parent->setProperty("contentY", std::clamp<qreal>(top - 24, 0, furthest));
    return;
  }
}

void startConvert(QQuickWindow* window) {
  if (QObject* model = viewModel(window)) QMetaObject::invokeMethod(model, "startConvert");
}

const QString kMarkup = QStringLiteral(
    "<!doctype html>\n<html>\n  <body style=\"background:#0b0a14;color:white\">\n"
    "    <h1>Launch day</h1>\n    <p>Everything ships at 9:00.</p>\n  </body>\n</html>");

bool registerHtmlToVideoScenarios() {
  // Designated initialisers must keep the order of the struct's fields; those left out, such as
  // steps here, take their defaults.
  addScenario({.name = QStringLiteral("html-paste-empty"),
               .seed = [](const SeedContext&) { seedHtmlTab(StandInRenderer::Mode::never); },
               .tab = kHtmlTab,
               .sidebarCollapsed = false});
  addScenario({.name = QStringLiteral("html-paste-filled"),
               .seed = [](const SeedContext&) { seedHtmlTab(StandInRenderer::Mode::never); },
               .tab = kHtmlTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) { setFieldText(window, QStringLiteral("HTML markup"), kMarkup); }});
  addScenario({.name = QStringLiteral("html-file-empty"),
               .seed = [](const SeedContext&) { seedHtmlTab(StandInRenderer::Mode::never); },
               .tab = kHtmlTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) { clickAccessible(window, QStringLiteral("File")); }});
  addScenario({.name = QStringLiteral("html-file-picked"),
               .seed =
                   [](const SeedContext& context) {
                     seedHtmlTab(StandInRenderer::Mode::never);
                     // Static because its address is installed below and has to stay valid past
                     // the end of this seed.
                     static PreparedPagePicker picker;
                     picker.path = paths::join(context.temporary, QStringLiteral("spring-launch-landing.html"));
                     QFile page(picker.path);
                     if (page.open(QIODevice::WriteOnly)) page.write(kMarkup.toUtf8());
                     ProcessSingleton<FilePicker>::setInstance(&picker);
                   },
               .tab = kHtmlTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) {
                 clickAccessible(window, QStringLiteral("File"));
                 // The drop control is clicked next, so it gets a moment to appear after the mode
                 // changes.
                 waitMs(100);
                 clickAccessible(window, QStringLiteral("Drop an .html file"));
                 waitMs(300);
               }});
  addScenario({.name = QStringLiteral("html-url-empty"),
               .seed = [](const SeedContext&) { seedHtmlTab(StandInRenderer::Mode::never); },
               .tab = kHtmlTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) { clickAccessible(window, QStringLiteral("URL")); }});
  addScenario({.name = QStringLiteral("html-url-filled"),
               .seed = [](const SeedContext&) { seedHtmlTab(StandInRenderer::Mode::never); },
               .tab = kHtmlTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) {
                 clickAccessible(window, QStringLiteral("URL"));
                 waitMs(100);
                 setFieldText(window, QStringLiteral("Page URL"), QStringLiteral("https://example.com/spring-launch.html"));
                 clickAccessible(window, QStringLiteral("Landscape"));
               }});
  // The duration and frame rate cards side by side, scrolled into sight: their titles on one line.
  addScenario({.name = QStringLiteral("html-duration-frame-rate"),
               .seed = [](const SeedContext&) { seedHtmlTab(StandInRenderer::Mode::never); },
               .tab = kHtmlTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) {
                 setFieldText(window, QStringLiteral("HTML markup"), kMarkup);
                 waitMs(100);
                 scrollTo(window, QStringLiteral("Duration"));
               }});
  addScenario({.name = QStringLiteral("html-validation-error"),
               .seed = [](const SeedContext&) { seedHtmlTab(StandInRenderer::Mode::never); },
               .tab = kHtmlTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) {
                 // No markup was entered, which leads to the validation message. The text below is
                 // how that message is found, so it must follow the tab's wording.
                 startConvert(window);
                 waitMs(100);
                 scrollTo(window, QStringLiteral("Paste some HTML first."));
               }});
  addScenario({.name = QStringLiteral("html-rendering"),
               .seed = [](const SeedContext&) { seedHtmlTab(StandInRenderer::Mode::never); },
               .tab = kHtmlTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) {
                 // The markup goes in first, as an empty field ends in the validation error
                 // instead. The server sends no reply in this mode, so the render is still going
                 // when the shot is taken.
                 setFieldText(window, QStringLiteral("HTML markup"), kMarkup);
                 startConvert(window);
                 waitMs(300);
                 scrollTo(window, QStringLiteral("Preview"));
               }});
  addScenario({.name = QStringLiteral("html-result"),
               .seed = [](const SeedContext& context) {
                 seedHtmlTab(StandInRenderer::Mode::video, renderedVideo(context.temporary));
               },
               .tab = kHtmlTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) {
                 setFieldText(window, QStringLiteral("HTML markup"), kMarkup);
                 startConvert(window);
                 // The first player of a run waits for the media framework to look at its plug-ins.
                 for (int waited = 0; waited < 20'000; waited += 100) {
                   // Up to 200 rounds of 100 ms, leaving early once the player reports ready.
                   // After 20 seconds the steps go on regardless.
                   QQuickItem* player = findNamed(window->contentItem(), QStringLiteral("resultPlayer"));
                   if (player && player->property("ready").toBool()) break;
                   waitMs(100);
                 }
                 waitMs(1200);
                 scrollTo(window, QStringLiteral("Preview"));
               }});
  addScenario({.name = QStringLiteral("html-error"),
               .seed = [](const SeedContext&) {
                 // The error text is also the name the last step scrolls to, so both strings have
                 // to change together.
                 seedHtmlTab(StandInRenderer::Mode::error, R"({"error":"This page loads scripts from other sites, which the renderer blocks."})");
               },
               .tab = kHtmlTab,
               .sidebarCollapsed = false,
               .steps = [](QQuickWindow* window) {
                 clickAccessible(window, QStringLiteral("URL"));
                 setFieldText(window, QStringLiteral("Page URL"), QStringLiteral("https://example.com/widgets.html"));
                 startConvert(window);
                 waitMs(800);
                 scrollTo(window, QStringLiteral("This page loads scripts from other sites, which the renderer blocks."));
               }});
  return true;
}

// Registers before main; addScenario must therefore work during static initialisation.
const bool htmlToVideoScenariosRegistered = registerHtmlToVideoScenarios();

}  // namespace
}  // namespace kav::shots
