#include "server/render/html_renderer.h"

#include "core/platform/child_process.h"
#include "core/platform/process_tree.h"
#include "core/platform/service_account.h"
#include "core/async/next_emission.h"
#include "server/render/devtools_client.h"
#include "server/render/render_log.h"
#include "server/render/socks_gate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QCoro/QCoroProcess>
#include <QCoro/QCoroTimer>
#include <algorithm>
#include <chrono>
#include <exception>

namespace kav::server {

namespace renderer_waits {

// A signal for "whichever comes first" waits. Outside the anonymous namespace: it is held in
// coroutine frames, which have linkage.
class Signalled : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
 signals:
  void fired();
};

}  // namespace renderer_waits

using renderer_waits::Signalled;

namespace {

// The same page gets the same Math.random sequence in every render, so its frames can be
// compared and a render split into parts draws every part as a single render would.
quint32 pageSeed(const RenderSpec& job) {
  const QByteArray page = job.html ? job.html->toUtf8() : job.url->toString(QUrl::FullyEncoded).toUtf8();
  const QByteArray digest = QCryptographicHash::hash(page, QCryptographicHash::Sha256);
  return qFromLittleEndian<quint32>(digest.constData());
}

// mulberry32: small, fast and well spread; Math.random promises no more.
QString seededRandomScript(quint32 seed) {
  return QStringLiteral(
             "(() => { let state = %1 >>> 0;"
             " const random = function random() {"
             " state = (state + 0x6D2B79F5) >>> 0; let t = state;"
             " t = Math.imul(t ^ (t >>> 15), t | 1); t ^= t + Math.imul(t ^ (t >>> 7), t | 61);"
             " return ((t ^ (t >>> 14)) >>> 0) / 4294967296; };"
             " Object.defineProperty(Math, 'random', {value: random, writable: true, configurable: true}); })();")
      .arg(seed);
}

constexpr qint64 encoderBacklogBytes = 16 * 1024 * 1024;
// The browser window's largest side when frames are driven by beginFrame; see startBrowser().
constexpr int smallWindowSide = 64;
// Time on top of the per-frame allowance for the encoder to finish the file.
constexpr double finishAllowanceSeconds = 2;
constexpr int firstPictureAttempts = 8;

// Serves renderFrames() as the time base when the load event carried no positive timestamp.
qint64 monotonicMilliseconds() {
  // Chromium's frame times are milliseconds of the same monotonic clock.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Trims first, so that a trailing newline does not make the last line an empty one. An empty log
// gives an empty string.
QString renderLogTail(const QString& log) {
  const QStringList lines = log.trimmed().split(QLatin1Char('\n'));
  return lines.isEmpty() ? QString() : lines.constLast().trimmed();
}

}  // namespace

HtmlRenderer::HtmlRenderer(RendererSettings settings, QObject* parent) : QObject(parent), m_settings(std::move(settings)) {
  m_limitTimer = new QTimer(this);
  m_limitTimer->setSingleShot(true);
  connect(m_limitTimer, &QTimer::timeout, this, [this] {
    m_limitHit = m_phase;
    stopProcesses();
  });
}

HtmlRenderer::~HtmlRenderer() {
  if (m_devtools) m_devtools->close();
  if (m_encoder) {
    m_encoder->disconnect(this);
    m_encoder->kill();
    m_encoder->waitForFinished(2000);
  }
  delete m_browser;  // kills its whole process group
}

void HtmlRenderer::cancel(int status, const QString& message) {
  if (m_phase == Phase::done || m_stopped) return;
  m_stopped = RenderError(status, message);
  stopProcesses();
}

void HtmlRenderer::stopProcesses() {
  // Ends every wait of the render at once; render() turns it into the right message.
  if (m_devtools) m_devtools->close();
  if (m_browser) m_browser->kill();
  if (m_encoder) m_encoder->kill();
}

// Starting the one timer again replaces a limit still running, so loading and rendering each get
// their own. The seconds are kept for the error text; 30 becomes a timer of 30000 ms.
void HtmlRenderer::armLimit(double seconds, Phase phase) {
  m_phase = phase;
  m_limitSeconds = seconds;
  m_limitTimer->start(std::chrono::milliseconds(static_cast<qint64>(seconds * 1000)));
}

QCoro::Task<QByteArray> HtmlRenderer::render(RenderSpec job) {
  std::exception_ptr failure;
  QByteArray video;
  try {
    video = co_await run(job);
  } catch (...) {
    failure = std::current_exception();
  }
  m_limitTimer->stop();
  m_phase = Phase::done;
  // The whole browser goes at once, helpers included: its group is killed, not asked to close.
  if (m_devtools) m_devtools->close();
  if (m_browser) m_browser->kill();
  if (m_encoder && m_encoder->state() != QProcess::NotRunning) {
    m_encoder->kill();
    co_await qCoro(m_encoder.data()).waitForFinished(std::chrono::seconds(3));
  }
  if (m_browser && m_browser->isRunning()) co_await nextEmission(m_browser.data(), &ProcessTree::finished);
  // This coroutine may be resuming inside the signal of either process, and the renderer may go
  // right after it: each object goes from the event loop, never inside its own signal.
  for (QObject* process : {static_cast<QObject*>(m_browser.data()), static_cast<QObject*>(m_encoder.data())}) {
    if (!process) continue;
    process->disconnect(this);
    process->setParent(nullptr);
    process->deleteLater();
  }
  m_workDir.reset();
  if (!failure) {
    qCDebug(kavRender) << "rendered" << m_frameCount << "frames," << video.size() << "bytes";
    co_return video;
  }
  if (m_stopped) throw *m_stopped;
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception&) {
    if (m_limitHit) {
      if (*m_limitHit == Phase::starting || *m_limitHit == Phase::loading)
        throw RenderError(504, QStringLiteral("The page did not finish loading within the limit of %1 s.").arg(m_limitSeconds));
      throw RenderError(504, QStringLiteral("Rendering %1 frames took longer than the limit of %2 s.")
                                 .arg(m_frameCount)
                                 .arg(m_limitSeconds));
    }
  }
  try {
    std::rethrow_exception(failure);
  } catch (const RenderError&) {
    // A crash also fails whatever was in progress (a navigation, say): the crash is the news.
    if (m_rendererCrashed) throw RenderError(500, QStringLiteral("The page crashed the browser's renderer."));
    throw;
  } catch (const std::exception&) {
    if (m_rendererCrashed) throw RenderError(500, QStringLiteral("The page crashed the browser's renderer."));
    const QString detail = renderLogTail(browserLog());
    throw RenderError(500, QStringLiteral("The browser stopped unexpectedly%1.")
                               .arg(detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + QLatin1Char(')')));
  }
}

QCoro::Task<QByteArray> HtmlRenderer::run(RenderSpec job) {
  m_frameCount = job.frameCount();
  const QString folder = m_settings.workFolder.isEmpty() ? QDir::tempPath() : m_settings.workFolder;
  QDir().mkpath(folder);
  m_workDir = std::make_unique<QTemporaryDir>(QDir(folder).filePath(QStringLiteral("render-XXXXXX")));
  if (!m_workDir->isValid()) throw RenderError(500, QStringLiteral("The server could not create a work folder."));
  QElapsedTimer clock;
  clock.start();
  armLimit(m_settings.loadLimitSeconds, Phase::starting);
  if (job.url) co_await checkAddress(*job.url);
  // A cancel before the browser exists has nothing to stop yet; it is noticed here.
  if (m_stopped) throw *m_stopped;
  co_await startBrowser(job);
  m_timing.startMs = clock.restart();
  m_phase = Phase::loading;
  co_await loadPage(job);
  m_timing.loadMs = clock.restart();
  armLimit(m_frameCount * m_settings.frameLimitSeconds + finishAllowanceSeconds, Phase::rendering);
  startEncoder(job);
  co_await renderFrames(job);
  m_timing.framesMs = clock.restart();
  m_phase = Phase::finishing;
  QByteArray video = co_await finishVideo();
  m_timing.finishMs = clock.restart();
  co_return video;
}

QCoro::Task<> HtmlRenderer::checkAddress(const QUrl& url) {
  if (const auto refusal = schemeRefusal(url)) throw RenderError(400, QStringLiteral("This address is not allowed: %1.").arg(*refusal));
  QList<QHostAddress> addresses;
  QHostAddress literal;
  if (literal.setAddress(url.host())) {
    addresses << literal;
  } else {
    auto* lookedUp = new Signalled(this);
    QHostInfo::lookupHost(url.host(), lookedUp, [&addresses, lookedUp](const QHostInfo& info) {
      addresses = info.addresses();
      emit lookedUp->fired();
    });
    co_await nextEmission(lookedUp, &Signalled::fired);
    lookedUp->deleteLater();
  }
  if (addresses.isEmpty()) throw RenderError(422, QStringLiteral("The address %1 could not be found.").arg(url.host()));
  for (const QHostAddress& address : addresses)
    if (const auto refusal = refusalFor(address, portOf(url), m_settings.rules))
      throw RenderError(400, QStringLiteral("This address is not allowed: %1.").arg(*refusal));
}

QCoro::Task<> HtmlRenderer::startBrowser(const RenderSpec& job) {
  m_gate = new SocksGate(m_settings.rules, this);
  if (!m_gate->start()) throw RenderError(500, QStringLiteral("The server could not start its network gate."));

  const bool beginFrames = m_settings.method == CaptureMethod::beginFrame;
  // The page is laid out and captured at W×H through the metrics override below, whatever the
  // window. A window as large as the page costs a second full-size composite of every frame (the
  // captured page is its own pass, drawn again into the window) and a full-size copy of it, for
  // nothing: the window is never shown.
  const QSize windowSize = beginFrames ? QSize(std::min(job.width, smallWindowSide), std::min(job.height, smallWindowSide))
                                       : QSize(job.width, job.height);
  QStringList arguments{
      QStringLiteral("--headless"),
      QStringLiteral("--disable-gpu"),
      QStringLiteral("--no-first-run"),
      QStringLiteral("--no-default-browser-check"),
      QStringLiteral("--disable-background-networking"),
      QStringLiteral("--disable-component-update"),
      QStringLiteral("--disable-sync"),
      QStringLiteral("--disable-extensions"),
      QStringLiteral("--disable-breakpad"),
      QStringLiteral("--disable-dev-shm-usage"),
      QStringLiteral("--disable-quic"),
      QStringLiteral("--dns-prefetch-disable"),
      QStringLiteral("--mute-audio"),
      QStringLiteral("--hide-scrollbars"),
      // Everything the page loads goes through the gate, loopback included.
      QStringLiteral("--proxy-server=socks5://127.0.0.1:%1").arg(m_gate->port()),
      QStringLiteral("--proxy-bypass-list=<-loopback>"),
      QStringLiteral("--force-webrtc-ip-handling-policy=disable_non_proxied_udp"),
      QStringLiteral("--user-data-dir=") + QDir(m_workDir->path()).filePath(QStringLiteral("profile")),
      // DevTools over descriptors 3 and 4: a port would let any local process drive the browser.
      QStringLiteral("--remote-debugging-pipe"),
      QStringLiteral("--window-size=%1,%2").arg(windowSize.width()).arg(windowSize.height()),
  };
  if (beginFrames) arguments << QStringLiteral("--deterministic-mode");
  arguments << QStringLiteral("about:blank");

  const QString program = QStandardPaths::findExecutable(m_settings.browser);
  if (program.isEmpty()) throw RenderError(500, QStringLiteral("The renderer (%1) is not installed on the server.").arg(m_settings.browser));
  // The browser keeps its sandbox on, so it must not run as root: a server started as root (which
  // main() does not let happen) still hands it to an ordinary user.
  ProcessTree::Launch launch{.program = programBehindLauncher(program),
                             .arguments = arguments,
                             .environment = {QStringLiteral("HOME=") + m_workDir->path(),
                                             QStringLiteral("PATH=") + qEnvironmentVariable("PATH", QStringLiteral("/usr/bin:/bin")),
                                             QStringLiteral("LANG=C.UTF-8")},
                             .errorLog = QDir(m_workDir->path()).filePath(QStringLiteral("browser.log")),
                             .user = runsAsRoot() ? QStringLiteral("nobody") : QString()};
  if (!launch.user.isEmpty() && !giveToUser(m_workDir->path(), launch.user))
    throw RenderError(500, QStringLiteral("The server could not prepare a work folder for the browser."));
  launch.channel = true;
  m_browser = new ProcessTree(this);
  qCDebug(kavRender) << "starting" << m_settings.browser;
  const bool started = m_browser->start(launch);
  m_devtools = new DevToolsClient(this);
  m_devtools->attach(m_browser->takeChannel());
  if (!started) throw RenderError(500, QStringLiteral("The browser did not start: %1.").arg(m_browser->errorString()));
  // A browser that dies takes the pipe with it; every wait then ends at once.
  connect(m_browser, &ProcessTree::finished, m_devtools, &DevToolsClient::close);
  connect(m_devtools, &DevToolsClient::event, this, [this](const QString& method, const QJsonObject& params, const QString&) {
    if (method == QLatin1String("Fetch.requestPaused")) {
      requestPaused(params);
    } else if (method == QLatin1String("Page.javascriptDialogOpening")) {
      // Nobody is there to answer: alerts and leaving the page are accepted, questions declined.
      const QString type = params.value(QStringLiteral("type")).toString();
      const bool accept = type == QLatin1String("alert") || type == QLatin1String("beforeunload");
      m_devtools->post(QStringLiteral("Page.handleJavaScriptDialog"), QJsonObject{{QStringLiteral("accept"), accept}}, m_session);
    } else if (method == QLatin1String("Inspector.targetCrashed")) {
      m_rendererCrashed = true;
      m_devtools->close();
    }
  });
  // Arguments are built before each co_await: GCC 12 rejects braced lists inside one.
  const QJsonObject newTarget{{QStringLiteral("url"), QStringLiteral("about:blank")},
                              {QStringLiteral("width"), windowSize.width()},
                              {QStringLiteral("height"), windowSize.height()},
                              {QStringLiteral("enableBeginFrameControl"), beginFrames}};
  const QJsonObject target = co_await m_devtools->call(QStringLiteral("Target.createTarget"), newTarget);
  const QJsonObject attach{{QStringLiteral("targetId"), target.value(QStringLiteral("targetId"))}, {QStringLiteral("flatten"), true}};
  const QJsonObject attached = co_await m_devtools->call(QStringLiteral("Target.attachToTarget"), attach);
  m_session = attached.value(QStringLiteral("sessionId")).toString();
  const QJsonObject none;
  co_await m_devtools->call(QStringLiteral("Page.enable"), none, m_session);
  const QJsonObject seededRandom{{QStringLiteral("source"), seededRandomScript(pageSeed(job))}};
  co_await m_devtools->call(QStringLiteral("Page.addScriptToEvaluateOnNewDocument"), seededRandom, m_session);
  co_await m_devtools->call(QStringLiteral("Inspector.enable"), none, m_session);
  const QJsonObject everyRequest{{QStringLiteral("urlPattern"), QStringLiteral("*")}, {QStringLiteral("requestStage"), QStringLiteral("Request")}};
  const QJsonArray patterns{everyRequest};
  const QJsonObject fetch{{QStringLiteral("patterns"), patterns}};
  co_await m_devtools->call(QStringLiteral("Fetch.enable"), fetch, m_session);
  // The screen is the page's size too, so that screen.width and media queries do not see the window.
  const QJsonObject metrics{{QStringLiteral("width"), job.width},
                            {QStringLiteral("height"), job.height},
                            {QStringLiteral("screenWidth"), job.width},
                            {QStringLiteral("screenHeight"), job.height},
                            {QStringLiteral("deviceScaleFactor"), 1},
                            {QStringLiteral("mobile"), false}};
  co_await m_devtools->call(QStringLiteral("Emulation.setDeviceMetricsOverride"), metrics, m_session);
  // Time stands still until the page has loaded; frame 0 is its first moment.
  const QJsonObject paused{{QStringLiteral("policy"), QStringLiteral("pause")}};
  co_await m_devtools->call(QStringLiteral("Emulation.setVirtualTimePolicy"), paused, m_session);
}

// Answers a request the browser is holding. Each path must send exactly one of fulfil, fail or
// continue, or the request would hang and the page might never finish loading. The answers are
// posted, not awaited, because this runs as a signal handler and not as a coroutine.
void HtmlRenderer::requestPaused(const QJsonObject& params) {
  const QString requestId = params.value(QStringLiteral("requestId")).toString();
  const QUrl url(params.value(QStringLiteral("request")).toObject().value(QStringLiteral("url")).toString());
  // m_markup is null when the page came as a URL, so this address gets its special answer only in
  // a render from markup. The protocol wants the body in base64.
  if (!m_markup.isNull() && url == QUrl(QString::fromLatin1(markupPageUrl))) {
    const QJsonArray headers{QJsonObject{{QStringLiteral("name"), QStringLiteral("Content-Type")},
                                         {QStringLiteral("value"), QStringLiteral("text/html; charset=utf-8")}}};
    m_devtools->post(QStringLiteral("Fetch.fulfillRequest"),
                     QJsonObject{{QStringLiteral("requestId"), requestId},
                                 {QStringLiteral("responseCode"), 200},
                                 {QStringLiteral("responseHeaders"), headers},
                                 {QStringLiteral("body"), QString::fromLatin1(m_markup.toUtf8().toBase64())}},
                     m_session);
    return;
  }
  // Addresses are checked by the gate on the address actually connected to; here only the
  // scheme, for what would not reach the gate at all.
  if (const auto refusal = schemeRefusal(url)) {
    // Reported through the gate's own signal, so listeners hear of both kinds of refusal in one
    // place. The query is dropped from the reported address, and port 0 stands for a connection
    // that was never tried.
    if (m_gate) emit m_gate->connectionRefused({url.toString(QUrl::RemoveQuery), 0, *refusal});
    m_devtools->post(QStringLiteral("Fetch.failRequest"),
                     QJsonObject{{QStringLiteral("requestId"), requestId}, {QStringLiteral("errorReason"), QStringLiteral("BlockedByClient")}},
                     m_session);
    return;
  }
  m_devtools->post(QStringLiteral("Fetch.continueRequest"), QJsonObject{{QStringLiteral("requestId"), requestId}}, m_session);
}

QString HtmlRenderer::browserLog() const {
  if (!m_workDir) return {};
  QFile file(QDir(m_workDir->path()).filePath(QStringLiteral("browser.log")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  if (file.size() > 8192) file.seek(file.size() - 8192);
  return QString::fromUtf8(file.readAll());
}

// Gives the reason of the first refusal, or an empty string if there was none; loadPage() uses it
// to tell a blocked page from a broken one.
QString HtmlRenderer::refusalText() const {
  if (!m_gate || m_gate->refused().isEmpty()) return {};
  return m_gate->refused().constFirst().reason;
}

// Lets the page's clock run for the given budget and returns when it is used up, after which time
// stands still again. The wait object is made first, since the expiry event may come right behind
// the command's answer.
QCoro::Task<> HtmlRenderer::advanceVirtualTime(double milliseconds) {
  DevToolsEventWait* expired = new DevToolsEventWait(*m_devtools, QStringLiteral("Emulation.virtualTimeBudgetExpired"), m_session);
  // Frees the wait object on every way out, exceptions included. deleteLater() is used because the
  // coroutine may be resumed from inside that object's own signal.
  std::unique_ptr<DevToolsEventWait, void (*)(DevToolsEventWait*)> cleanup(expired, [](DevToolsEventWait* wait) { wait->deleteLater(); });
  // Network fetches in flight hold time still, so a slow image does not make frames jump.
  const QJsonObject policy{{QStringLiteral("policy"), QStringLiteral("pauseIfNetworkFetchesPending")},
                           {QStringLiteral("budget"), milliseconds}};
  co_await m_devtools->call(QStringLiteral("Emulation.setVirtualTimePolicy"), policy, m_session);
  co_await expired->wait();
}

QCoro::Task<> HtmlRenderer::loadPage(const RenderSpec& job) {
  QUrl address;
  if (job.html) {
    m_markup = *job.html;
    address = QUrl(QString::fromLatin1(markupPageUrl));
  } else {
    address = *job.url;
  }
  auto* loaded = new DevToolsEventWait(*m_devtools, QStringLiteral("Page.loadEventFired"), m_session);
  const QJsonObject navigate{{QStringLiteral("url"), address.toString(QUrl::FullyEncoded)}};
  const QJsonObject navigation = co_await m_devtools->call(QStringLiteral("Page.navigate"), navigate, m_session);
  const QString error = navigation.value(QStringLiteral("errorText")).toString();
  if (!error.isEmpty()) {
    loaded->deleteLater();
    if (const QString refusal = refusalText(); !refusal.isEmpty())
      throw RenderError(400, QStringLiteral("This page leads to an address that is not allowed: %1.").arg(refusal));
    throw RenderError(422, QStringLiteral("Could not load the page (%1).").arg(error));
  }
  // Tiny steps: the page gets to parse and run what loading needs, while its clock barely moves.
  while (!loaded->hasFired()) co_await advanceVirtualTime(0.01);
  const QJsonObject load = co_await loaded->wait();
  loaded->deleteLater();
  // Web fonts may still be loading after the load event; a page that shows its text once they
  // are ready would have an empty frame 0 otherwise.
  const QJsonObject fontsStatus{{QStringLiteral("expression"), QStringLiteral("document.fonts.status")},
                                {QStringLiteral("returnByValue"), true}};
  while (true) {
    const QJsonObject status = co_await m_devtools->call(QStringLiteral("Runtime.evaluate"), fontsStatus, m_session);
    if (status.value(QStringLiteral("result")).toObject().value(QStringLiteral("value")).toString() != QLatin1String("loading"))
      break;
    co_await advanceVirtualTime(0.01);
  }
  // One more step lets what waited on document.fonts.ready run before frame 0.
  co_await advanceVirtualTime(0.01);
  // requestAnimationFrame gets a frame's time minus the page's time origin, and the page's clock is
  // virtual: its load event is stamped on that clock. Frames timed from that stamp give
  // requestAnimationFrame the same time as timers and performance.now(), instead of one shifted by
  // however long loading took in real time.
  m_frameTimeBase = load.value(QStringLiteral("timestamp")).toDouble() * 1000;
}

void HtmlRenderer::startEncoder(const RenderSpec& job) {
  const QString output = QDir(m_workDir->path()).filePath(QStringLiteral("video.mp4"));
  const QString rate = QString::number(job.fps);
  const QStringList arguments{
      QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
      QStringLiteral("-f"), QStringLiteral("image2pipe"), QStringLiteral("-framerate"), rate,
      QStringLiteral("-c:v"), QStringLiteral("mjpeg"), QStringLiteral("-i"), QStringLiteral("pipe:0"),
      QStringLiteral("-vf"), QStringLiteral("scale=%1:%2,format=yuv420p").arg(job.width).arg(job.height),
      QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("veryfast"),
      QStringLiteral("-crf"), QStringLiteral("20"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
      QStringLiteral("-r"), rate, QStringLiteral("-movflags"), QStringLiteral("+faststart"),
      QStringLiteral("-y"), output};
  m_encoder = new QProcess(this);
  bindToParentLife(*m_encoder);
  m_encoder->setStandardOutputFile(QProcess::nullDevice());
  connect(m_encoder, &QProcess::readyReadStandardError, this, [this] {
    m_encoderLog += QString::fromUtf8(m_encoder->readAllStandardError());
    if (m_encoderLog.size() > 16384) m_encoderLog = m_encoderLog.right(8192);
  });
  m_encoder->start(m_settings.ffmpeg, arguments);
}

QCoro::Task<> HtmlRenderer::renderFrames(const RenderSpec& job) {
  if (!co_await qCoro(m_encoder.data()).waitForStarted(std::chrono::seconds(10)))
    throw RenderError(500, QStringLiteral("The video encoder (%1) could not be started on the server.").arg(m_settings.ffmpeg));
  const bool beginFrames = m_settings.method == CaptureMethod::beginFrame;
  const double interval = 1000.0 / job.fps;
  const double base = m_frameTimeBase > 0 ? m_frameTimeBase : static_cast<double>(monotonicMilliseconds());
  QJsonObject screenshot{{QStringLiteral("format"), QStringLiteral("jpeg")},
                         {QStringLiteral("quality"), m_settings.jpegQuality},
                         {QStringLiteral("optimizeForSpeed"), true}};

  QByteArray previous;
  double now = 0;
  QElapsedTimer stage;
  for (int frame = 0; frame < m_frameCount; ++frame) {
    const double at = frame * interval;
    stage.start();
    if (at > now) {
      co_await advanceVirtualTime(at - now);
      now = at;
    }
    m_timing.virtualTimeMs += stage.restart();
    QByteArray picture;
    // The very first picture can be missing when the compositor has not drawn yet: it is asked
    // again, for the same moment, after a short pause; later frames reuse the previous picture.
    const int attempts = frame == 0 ? firstPictureAttempts : 3;
    for (int attempt = 0; attempt < attempts && picture.isEmpty(); ++attempt) {
      if (attempt > 0 && frame == 0) co_await QCoro::sleepFor(std::chrono::milliseconds(10 * attempt));
      if (beginFrames) {
        const QJsonObject frameArguments{{QStringLiteral("frameTimeTicks"), base + at},
                                         {QStringLiteral("interval"), interval},
                                         {QStringLiteral("screenshot"), screenshot}};
        const QJsonObject result = co_await m_devtools->call(QStringLiteral("HeadlessExperimental.beginFrame"), frameArguments, m_session);
        m_timing.captureMs += stage.restart();
        picture = QByteArray::fromBase64(result.value(QStringLiteral("screenshotData")).toString().toLatin1());
        m_timing.decodeMs += stage.restart();
        // Nothing changed since the last frame: the last picture is this one too.
        if (picture.isEmpty() && !previous.isEmpty()) {
          picture = previous;
          ++m_timing.reusedFrames;
        }
      } else {
        const QJsonObject result = co_await m_devtools->call(QStringLiteral("Page.captureScreenshot"), screenshot, m_session);
        m_timing.captureMs += stage.restart();
        picture = QByteArray::fromBase64(result.value(QStringLiteral("data")).toString().toLatin1());
        m_timing.decodeMs += stage.restart();
      }
    }
    if (picture.isEmpty()) throw RenderError(422, QStringLiteral("The page did not produce a picture for frame %1.").arg(frame));
    if (!m_encoder || m_encoder->state() != QProcess::Running)
      throw RenderError(500, QStringLiteral("The video encoder stopped: %1").arg(renderLogTail(m_encoderLog)));
    m_timing.pictureBytes += picture.size();
    m_encoder->write(picture);
    previous = std::move(picture);
    stage.restart();
    while (m_encoder && m_encoder->state() == QProcess::Running && m_encoder->bytesToWrite() > encoderBacklogBytes) {
      // The encoder may also die or the limit pass while we wait for it to catch up.
      auto* drained = new Signalled(this);
      connect(m_encoder, &QProcess::bytesWritten, drained, &Signalled::fired);
      connect(m_encoder, &QProcess::finished, drained, &Signalled::fired);
      connect(m_limitTimer, &QTimer::timeout, drained, &Signalled::fired);
      co_await nextEmission(drained, &Signalled::fired);
      drained->disconnect();
      drained->deleteLater();
    }
    m_timing.encoderWaitMs += stage.elapsed();
    if (m_limitHit) throw DevToolsError("limit");
  }
}

QCoro::Task<QByteArray> HtmlRenderer::finishVideo() {
  // End of input tells ffmpeg that no more frames follow. QProcess still writes out what is
  // buffered before it closes the channel.
  m_encoder->closeWriteChannel();
  // The hour is not the real bound: the limit timer kills the encoder long before, which ends this
  // wait.
  co_await qCoro(m_encoder.data()).waitForFinished(std::chrono::hours(1));
  // Tested before the exit status, because an encoder killed by the limit would otherwise be
  // reported as a failed one.
  if (m_limitHit) throw DevToolsError("limit");
  if (m_encoder->exitStatus() != QProcess::NormalExit || m_encoder->exitCode() != 0)
    throw RenderError(500, QStringLiteral("The video encoder failed: %1").arg(renderLogTail(m_encoderLog)));
  QFile file(QDir(m_workDir->path()).filePath(QStringLiteral("video.mp4")));
  if (!file.open(QIODevice::ReadOnly)) throw RenderError(500, QStringLiteral("The video encoder wrote no file."));
  co_return file.readAll();
}

}  // namespace kav::server

#include "html_renderer.moc"

#include "moc_html_renderer.cpp"
