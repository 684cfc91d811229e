// Renders 5 s of an animated 1080×1920 page at 30 fps through kavendum-server's renderer and
// prints the render seconds per output second, next to a real-time screencast of the same
// browser for the same 5 s (how pages are usually recorded): how many of the frames it delivered
// and how far they drifted from their exact times. Both capture methods of the renderer are timed
// and checked for exact frames on a page whose colour changes at 0.45 s (CSS) and 0.75 s (timer).
//
//   build/bench/html_render_bench [--size 1080x1920] [--fps 30] [--seconds 5] [--quick]
#include "core/platform/process_tree.h"
#include "core/platform/service_account.h"
#include "server/render/devtools_client.h"
#include "server/render/html_renderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QMap>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace kav::server;

namespace {

// The page moves by three separate clocks: CSS animations, requestAnimationFrame for the ball, and
// a 100 ms setInterval for the counter. A capture method has to advance all three together. The
// ball's place depends only on the timestamp passed to tick(), whereas the counter adds one per
// timer call, so its text shows how many calls have run. Both the renderer and the real-time
// screencast use this page, so their figures compare the same work.
const QString animatedPage = QStringLiteral(R"html(<!doctype html><html><head><style>
html,body{margin:0;height:100%;overflow:hidden;font-family:sans-serif}
body{background:linear-gradient(160deg,#1e1036,#3b0f5c 45%,#0c4a6e)}
.card{position:absolute;left:10%;width:75%;height:14%;border-radius:40px;background:rgba(255,255,255,.12);
box-shadow:0 20px 60px rgba(0,0,0,.4);animation:slide 2.5s ease-in-out infinite alternate}
.c1{top:16%}.c2{top:36%;animation-delay:-.8s}.c3{top:56%;animation-delay:-1.6s}
@keyframes slide{from{transform:translateX(-80px) rotate(-3deg)}to{transform:translateX(80px) rotate(3deg)}}
h1{position:absolute;top:4%;width:100%;text-align:center;color:#fff;font-size:9vw;margin:0;animation:pulse 1.2s ease-in-out infinite alternate}
@keyframes pulse{from{opacity:.6;letter-spacing:0}to{opacity:1;letter-spacing:12px}}
#ball{position:absolute;width:15vw;height:15vw;border-radius:50%;background:radial-gradient(circle at 30% 30%,#f0abfc,#7c3aed)}
#clock{position:absolute;bottom:6%;width:100%;text-align:center;color:#e9e6f2;font-size:7vw}
</style></head><body><h1>Kavendum</h1><div class="card c1"></div><div class="card c2"></div><div class="card c3"></div>
<div id=ball></div><div id=clock></div><script>
const ball=document.getElementById('ball'),clock=document.getElementById('clock');
function tick(t){ball.style.transform=`translate(${innerWidth*(.42+.35*Math.sin(t/700))}px,${innerHeight*(.47+.3*Math.sin(t/1100))}px)`;requestAnimationFrame(tick);}
requestAnimationFrame(tick);
let n=0;setInterval(()=>{clock.textContent=(++n/10).toFixed(1)+' s'},100);
</script></body></html>)html");

// With step-end, red holds for the whole 0.45 s and the switch to blue comes at its end; forwards
// then keeps the blue. At 750 ms the script drops the animation, which would otherwise override
// the inline background, and paints green. At 10 fps the frames at 0 to 400 ms are red, 500 to 700
// ms blue, 800 and 900 ms green. Both changes fall midway between two frames, so an error of one
// frame changes the letters.
const QString colourPage = QStringLiteral(
    "<!doctype html><html><head><style>html,body{margin:0;height:100%}"
    "#b{width:100%;height:100%;background:#f00;animation:k .45s step-end forwards}"
    "@keyframes k{from{background:#f00}to{background:#00f}}</style></head><body><div id=b></div><script>"
    "setTimeout(function(){var b=document.getElementById('b');b.style.animation='none';b.style.background='#0f0';},750);"
    "</script></body></html>");

QTextStream out(stdout);

// CPU time and minor page faults of every process under this one (the browser and its helpers,
// ffmpeg), sampled from /proc while a render runs, plus this process's own. A process that ends
// keeps its last sample, so up to one interval (200 ms) of its work may be missing.
struct ProcessUse {
  // User plus system time, added up over all threads of the process.
  double cpuSeconds = 0;
  qint64 minorFaults = 0;
};

// The counters read here are running totals since each process began, so a new sample replaces the
// previous one and is not added to it. Sampling hangs on a QTimer, so it needs a running event
// loop and happens only while the measured coroutine is suspended.
class ProcessSampler {
 public:
  ProcessSampler() {
    m_timer.setInterval(200);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { sample(); });
    // This process has already used CPU time before the render, so its totals are kept as a
    // baseline and subtracted in finish().
    m_selfStart = selfUse();
    sample();
    m_timer.start();
  }

  // The use of each kind of process since construction.
  QMap<QString, ProcessUse> finish() {
    // Setting the counter to 0 makes the following sample() run discover() again, so a process
    // started since the last walk is still counted if it is alive now.
    m_samples = 0;
    sample();
    m_timer.stop();
    QMap<QString, ProcessUse> byKind;
    // Several processes can share a kind, such as two renderers, and their last totals are summed
    // under one key.
    for (const Seen& seen : std::as_const(m_seen)) {
      ProcessUse& use = byKind[seen.kind];
      use.cpuSeconds += seen.last.cpuSeconds;
      use.minorFaults += seen.last.minorFaults;
    }
    const ProcessUse self = selfUse();
    byKind[QStringLiteral("this process")] = {self.cpuSeconds - m_selfStart.cpuSeconds, self.minorFaults - m_selfStart.minorFaults};
    return byKind;
  }

 private:
  // The kind stays empty until the first successful sample. discover() inserts the entry blank and
  // the loop in sample() fills it right afterwards.
  struct Seen {
    QString kind;
    ProcessUse last;
  };

  static ProcessUse selfUse() {
    // RUSAGE_SELF leaves out child processes, so the browser and ffmpeg are not counted twice. A
    // timeval of 2 s and 500000 µs becomes 2.5.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), static_cast<qint64>(usage.ru_minflt)};
  }

  static QString kindOf(const QByteArray& commandLine) {
    // Arguments in /proc cmdline are separated by NUL bytes. Only the first is tested for ffmpeg,
    // so a path among a browser's arguments cannot put it in the wrong group.
    const QByteArray program = commandLine.left(commandLine.indexOf('\0'));
    if (program.contains("ffmpeg")) return QStringLiteral("ffmpeg");
    // The order matters: the bare "--type=" test further down also matches GPU and renderer
    // processes, so the two specific tests come first. Whatever carries no type and is not ffmpeg
    // counts as the main browser process.
    if (commandLine.contains("--type=gpu-process")) return QStringLiteral("browser GPU process");
    if (commandLine.contains("--type=renderer")) return QStringLiteral("browser renderer");
    if (commandLine.contains("--type=")) return QStringLiteral("browser helpers");
    return QStringLiteral("browser main");
  }

  // Parent and use of one process from /proc/<pid>/stat; false once it is gone.
  static bool readStat(qint64 pid, qint64& parent, ProcessUse& use) {
    // The kernel gives CPU times in clock ticks. At 100 ticks per second, 250 ticks are 2.5 s. The
    // rate is asked for once and kept.
    static const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%lld/stat", static_cast<long long>(pid));
    const int descriptor = ::open(path, O_RDONLY);
    if (descriptor < 0) return false;
    char buffer[1024];
    const ssize_t length = ::read(descriptor, buffer, sizeof buffer - 1);
    ::close(descriptor);
    if (length <= 0) return false;
    const QByteArray line(buffer, length);
    // Fields after the command name, which may itself hold spaces and parentheses.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // The list starts at the process state, field 3 of the stat line, so an index is the field
    // number minus 3: [1] is the parent, [7] the minor faults, [11] and [12] the user and system
    // ticks. Thirteen entries are the least that make [12] valid.
    if (fields.size() < 13) return false;
    parent = fields[1].toLongLong();
    use = {(fields[11].toLongLong() + fields[12].toLongLong()) / ticks, fields[7].toLongLong()};
    return true;
  }

  // Every process under this one, found by walking all of /proc: done once a second, because
  // reading every process of the machine ten times a second would make this process a visible
  // share of what it measures. The ones found are read every sample.
  void discover() {
    DIR* proc = opendir("/proc");
    if (!proc) return;
    // Maps each process to its parent. The whole table is gathered first because a child may be
    // listed before its ancestors.
    QMap<qint64, qint64> parentOf;
    while (const dirent* entry = readdir(proc)) {
      char* end = nullptr;
      const qint64 pid = std::strtoll(entry->d_name, &end, 10);
      ProcessUse use;
      // Only names made up entirely of digits are processes; entries such as "self" fail the test
      // on end. If the process vanishes before it is read, parentOf[pid] has already been created
      // with parent 0, which the walk below treats as having no ancestor. The use read here is
      // discarded, as sample() reads it again.
      if (pid > 0 && end && *end == '\0') readStat(pid, parentOf[pid], use);
    }
    closedir(proc);
    const qint64 self = getpid();
    for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
      // Climbs from the parent towards this process. With eight steps after the direct parent,
      // descendants down to nine levels are found. An unknown parent yields 0 and ends the climb.
      // The limit also guarantees an end if the table, which is not read at one instant, happens
      // to contain a loop.
      qint64 up = it.value();
      for (int depth = 0; depth < 8 && up > 1 && up != self; ++depth) up = parentOf.value(up);
      // A process already known is left alone, since inserting it again would wipe its last
      // sample.
      if (up == self && !m_seen.contains(it.key())) m_seen.insert(it.key(), Seen{});
    }
  }

  void sample() {
    // The counter is tested before it is raised, so the first call walks /proc and then every
    // fifth does: 5 × 200 ms is one second.
    if (m_samples++ % 5 == 0) discover();
    for (auto it = m_seen.begin(); it != m_seen.end(); ++it) {
      qint64 parent = 0;
      ProcessUse use;
      // The entry stays with its last values when the process is gone, so finish() still counts
      // its work.
      if (!readStat(it.key(), parent, use)) continue;
      // Read each time: a helper sampled between its fork and its exec still shows its parent's
      // command line. One that has ended shows none and keeps what it had.
      QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(it.key()));
      const QByteArray arguments = commandLine.open(QIODevice::ReadOnly) ? commandLine.readAll() : QByteArray();
      if (!arguments.isEmpty()) it->kind = kindOf(arguments);
      // Used only while no command line has ever been readable; a later sample that finds one
      // replaces it.
      if (it->kind.isEmpty()) it->kind = QStringLiteral("other");
      it->last = use;
    }
  }

  QTimer m_timer;
  // Keyed by process id. Nothing is removed during a run, because processes that have ended must
  // still be in the totals.
  QMap<qint64, Seen> m_seen;
  ProcessUse m_selfStart;
  int m_samples = 0;
};

// An empty error means the render succeeded. On failure the video stays empty, but the time,
// process use and renderer timing are still filled in.
struct Timed {
  double seconds = 0;
  QByteArray video;
  HtmlRenderer::Timing timing;
  QString error;
  QMap<QString, ProcessUse> use;
};

QCoro::Task<Timed> renderTimed(RenderSpec spec, CaptureMethod method) {
  RendererSettings settings;
  settings.method = method;
  settings.rules.allowPrivate = false;
  settings.loadLimitSeconds = 120;
  settings.frameLimitSeconds = 10;
  // A new renderer for each call, so browser start and page load are part of every measurement.
  HtmlRenderer renderer(settings);
  QElapsedTimer clock;
  clock.start();
  Timed timed;
  ProcessSampler sampler;
  try {
    timed.video = co_await renderer.render(spec);
  } catch (const RenderError& error) {
    // The failure becomes text rather than leaving the coroutine, so run() can report it and go on
    // with the next method.
    timed.error = error.message();
  }
  // Taken before finish(), whose last walk through /proc would otherwise count as render time.
  timed.seconds = clock.elapsed() / 1000.0;
  timed.use = sampler.finish();
  timed.timing = renderer.timing();
  co_return timed;
}

// The centre colour of each frame of a 64×64 video: r, g, b or ? per frame.
QString frameColours(const QByteArray& video) {
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath(QStringLiteral("v.mp4"));
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(video);
  file.close();
  QProcess ffmpeg;
  // Raw rgb24 output has no headers or padding, so the frames lie end to end and can be cut by
  // size alone.
  ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
  ffmpeg.waitForFinished(60000);
  const QByteArray all = ffmpeg.readAllStandardOutput();
  QString colours;
  // A frame is 64 × 64 × 3 = 12288 bytes, and an incomplete one at the end is ignored. If ffmpeg
  // produces nothing, the result is an empty string, which cannot equal the expected letters.
  for (qsizetype at = 0; at + 64 * 64 * 3 <= all.size(); at += 64 * 64 * 3) {
    // Row 32, column 32 is pixel 32 × 64 + 32 = 2080, so its red byte lies 6240 bytes into the
    // frame.
    const qsizetype centre = at + (32 * 64 + 32) * 3;
    // Lossy video shifts colours a little, so each channel only has to fall on the right side of
    // the middle. No bright channel, or more than one, gives '?'.
    const bool r = quint8(all[centre]) > 127, g = quint8(all[centre + 1]) > 127, b = quint8(all[centre + 2]) > 127;
    colours += (r && !g && !b) ? 'r' : (!r && g && !b) ? 'g' : (!r && !g && b) ? 'b' : '?';
  }
  return colours;
}

// The usual way: the page runs in real time and the screencast hands over frames as they are drawn.
struct Capture {
  int frames = 0;
  double largestGapMs = 0;
  double largestErrorMs = 0;
  // Only the time the encoder still needs after recording has stopped, since it already works on
  // frames while they arrive.
  double encodeSeconds = 0;
  QString error;
};

class Signal : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
 signals:
  void fired();
};

QCoro::Task<Capture> realTimeCapture(int width, int height, int fps, double seconds) {
  Capture capture;
  QTemporaryDir profile;
  QStringList arguments{"--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                        "--disable-component-update", "--disable-sync", "--hide-scrollbars", "--mute-audio",
                        "--user-data-dir=" + profile.path() + "/p", "--remote-debugging-pipe",
                        QStringLiteral("--window-size=%1,%2").arg(width).arg(height), "about:blank"};
  // The same start as the renderer's: its own process group, DevTools on descriptors 3 and 4,
  // never as root.
  const QString user = kav::runsAsRoot() ? QStringLiteral("nobody") : QString();
  // Has to happen before the start: a QTemporaryDir is open only to its owner, here root, while
  // the browser runs as nobody and writes its profile inside.
  if (!user.isEmpty()) kav::giveToUser(profile.path(), user);
  kav::ProcessTree browser;
  browser.start({.program = kav::programBehindLauncher(QStandardPaths::findExecutable(QStringLiteral("chromium-headless-shell"))),
                 .arguments = arguments,
                 .environment = {"HOME=" + profile.path(), "PATH=/usr/bin:/bin"},
                 .errorLog = {},
                 .channel = true,
                 .user = user});
  DevToolsClient devtools;
  devtools.attach(browser.takeChannel());
  const QJsonObject newTarget{{"url", "about:blank"}, {"width", width}, {"height", height}};
  const QJsonObject target = co_await devtools.call("Target.createTarget", newTarget);
  const QJsonObject attach{{"targetId", target.value("targetId")}, {"flatten", true}};
  // With a flattened session, commands for the page travel over the same connection as those for
  // the browser and are told apart by this id, so the page calls below pass it along.
  const QString session = (co_await devtools.call("Target.attachToTarget", attach)).value("sessionId").toString();
  const QJsonObject none;
  co_await devtools.call("Page.enable", none, session);
  const QJsonObject metrics{{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", false}};
  co_await devtools.call("Emulation.setDeviceMetricsOverride", metrics, session);
  // Created before navigating, because the load event may arrive while the reply to Page.navigate
  // is still awaited.
  auto* loaded = new DevToolsEventWait(devtools, "Page.loadEventFired", session);
  // The page contains '#' and '%', which have their own meaning in a URL, so it is sent as base64.
  const QJsonObject navigate{{"url", "data:text/html;base64," + QString::fromLatin1(animatedPage.toUtf8().toBase64())}};
  co_await devtools.call("Page.navigate", navigate, session);
  co_await loaded->wait();

  // Frames go straight into the same encoder settings the renderer uses.
  QTemporaryDir work;
  QProcess encoder;
  encoder.start(QStringLiteral("ffmpeg"), {"-v", "error", "-f", "image2pipe", "-c:v", "mjpeg", "-i", "pipe:0", "-vf",
                                           QStringLiteral("scale=%1:%2,format=yuv420p").arg(width).arg(height), "-c:v", "libx264",
                                           "-preset", "veryfast", "-crf", "20", "-r", QString::number(fps), "-movflags",
                                           "+faststart", "-y", QDir(work.path()).filePath("capture.mp4")});
  QList<double> stamps;
  // Connected before the screencast starts, so the first frame is not missed. Timestamps arrive in
  // seconds and are kept in milliseconds. Each frame must be acknowledged or the browser stops
  // sending more; the sessionId in that reply is the screencast's own number from the event, not
  // the page's session id.
  QObject::connect(&devtools, &DevToolsClient::event, &devtools, [&](const QString& method, const QJsonObject& params, const QString&) {
    if (method != QLatin1String("Page.screencastFrame")) return;
    stamps << params.value("metadata").toObject().value("timestamp").toDouble() * 1000;
    encoder.write(QByteArray::fromBase64(params.value("data").toString().toLatin1()));
    devtools.post("Page.screencastFrameAck", QJsonObject{{"sessionId", params.value("sessionId")}}, session);
  });
  const QJsonObject screencast{{"format", "jpeg"}, {"quality", 92}, {"everyNthFrame", 1}};
  co_await devtools.call("Page.startScreencast", screencast, session);
  QTimer wait;
  wait.start(std::chrono::milliseconds(static_cast<qint64>(seconds * 1000)));
  // Suspends rather than blocks, so the event loop keeps delivering frames, feeding the encoder
  // and sending acknowledgements during the recording.
  co_await wait;
  co_await devtools.call("Page.stopScreencast", none, session);
  QElapsedTimer encoding;
  encoding.start();
  // End of input tells ffmpeg to encode what it still holds and finish the file; without it the
  // wait below would run to its limit.
  encoder.closeWriteChannel();
  encoder.waitForFinished(300000);
  capture.encodeSeconds = encoding.elapsed() / 1000.0;
  capture.frames = static_cast<int>(stamps.size());
  // Drift: each delivered frame against the frame time it would stand for in the video.
  const double interval = 1000.0 / fps;
  // Frame i is compared with i intervals after the first. At 30 fps, frames at 0, 50 and 100 ms
  // give a largest gap of 50 ms, and the third, due at 66.7 ms, is 33.3 ms off. With fewer than
  // two frames both values stay 0.
  for (int i = 0; i < stamps.size(); ++i) {
    if (i > 0) capture.largestGapMs = std::max(capture.largestGapMs, stamps[i] - stamps[i - 1]);
    capture.largestErrorMs = std::max(capture.largestErrorMs, std::fabs((stamps[i] - stamps[0]) - i * interval));
  }
  browser.kill();
  co_return capture;
}

QCoro::Task<int> run(int width, int height, int fps, double seconds, bool quick) {
  const RenderSpec page{.html = animatedPage, .width = width, .height = height, .durationMs = static_cast<int>(seconds * 1000), .fps = fps};
  // One second at 10 fps gives ten frames, one for each letter of the expected string.
  // frameColours() relies on the 64 × 64 size.
  const RenderSpec colours{.html = colourPage, .width = 64, .height = 64, .durationMs = 1000, .fps = 10};
  const QString expected = QStringLiteral("rrrrrbbbgg");
  out << QStringLiteral("html_render: %1 s of a %2x%3 animated page at %4 fps (%5 frames), %6 cores\n")
             .arg(seconds).arg(width).arg(height).arg(fps).arg(page.frameCount()).arg(QThread::idealThreadCount());
  out.flush();

  double beginFrameRatio = 0;
  // Named, not braced in the loop: GCC 12 cannot keep a braced list alive across co_await.
  const std::array<std::pair<CaptureMethod, const char*>, 2> methods{
      std::pair{CaptureMethod::beginFrame, "HeadlessExperimental.beginFrame + virtual time"},
      std::pair{CaptureMethod::screenshot, "Emulation.setVirtualTimePolicy + captureScreenshot"}};
  for (const auto& [method, name] : methods) {
    const Timed exact = co_await renderTimed(colours, method);
    // If the render failed, its error text takes the place of the letters, so it is printed and
    // the comparison says NO.
    const QString got = exact.error.isEmpty() ? frameColours(exact.video) : exact.error;
    const Timed timed = co_await renderTimed(page, method);
    if (!timed.error.isEmpty()) {
      out << "  " << name << ": failed: " << timed.error << '\n';
      continue;
    }
    // Render time per second of video: 7.5 s for a 5 s page is 1.50, and below 1 is faster than
    // real time.
    const double ratio = timed.seconds / seconds;
    if (method == CaptureMethod::beginFrame) beginFrameRatio = ratio;
    out << QStringLiteral("  %1:\n    %2 s for %3 s of video = %4 s per output second (browser start %5 s, load %6 s, "
                          "frames %7 s = %8 ms/frame, encoder finish %9 s)\n    colour page frames %10 (exact: %11) %12\n")
               .arg(QString::fromLatin1(name))
               .arg(timed.seconds, 0, 'f', 2)
               .arg(seconds)
               .arg(ratio, 0, 'f', 2)
               .arg(timed.timing.startMs / 1000.0, 0, 'f', 2)
               .arg(timed.timing.loadMs / 1000.0, 0, 'f', 2)
               .arg(timed.timing.framesMs / 1000.0, 0, 'f', 2)
               .arg(double(timed.timing.framesMs) / page.frameCount(), 0, 'f', 1)
               .arg(timed.timing.finishMs / 1000.0, 0, 'f', 2)
               .arg(got, expected)
               .arg(got == expected ? QStringLiteral("yes") : QStringLiteral("NO"));
    // Held as a double so that the divisions below keep their fractions.
    const double frames = page.frameCount();
    const auto& t = timed.timing;
    out << QStringLiteral("    per frame: virtual time %1 ms, capture %2 ms, base64 %3 ms, encoder wait %4 ms; %5 KB a picture, "
                          "%6 frames reused\n")
               .arg(t.virtualTimeMs / frames, 0, 'f', 1)
               .arg(t.captureMs / frames, 0, 'f', 1)
               .arg(t.decodeMs / frames, 0, 'f', 1)
               .arg(t.encoderWaitMs / frames, 0, 'f', 1)
               .arg(t.pictureBytes / frames / 1024, 0, 'f', 0)
               .arg(t.reusedFrames);
    double cpuTotal = 0;
    QStringList cpuParts, faultParts;
    // CPU time is summed over processes that run side by side, so it can exceed the elapsed time:
    // 20 CPU-seconds for 5 s of video print as 4.00.
    for (auto it = timed.use.cbegin(); it != timed.use.cend(); ++it) {
      cpuTotal += it->cpuSeconds;
      cpuParts << QStringLiteral("%1 %2").arg(it.key()).arg(it->cpuSeconds / seconds, 0, 'f', 2);
      faultParts << QStringLiteral("%1 %2").arg(it.key()).arg(it->minorFaults / frames, 0, 'f', 0);
    }
    out << QStringLiteral("    CPU: %1 CPU-s per output second (%2)\n    minor page faults per frame: %3\n")
               .arg(cpuTotal / seconds, 0, 'f', 2)
               .arg(cpuParts.join(QStringLiteral(", ")), faultParts.join(QStringLiteral(", ")));
    out.flush();
    if (quick) break;
  }
  if (quick) co_return 0;

  const Capture capture = co_await realTimeCapture(width, height, fps, seconds);
  // Recording takes as long as the video itself, so this is never below 1. With 1.5 s of encoding
  // left after 5 s it is 6.5 / 5 = 1.30.
  const double captureRatio = (seconds + capture.encodeSeconds) / seconds;
  out << QStringLiteral("  real-time screencast of the same browser:\n    %1 s of wall clock + %2 s encoding = %3 s per output "
                        "second; %4 of %5 frames delivered, largest gap %6 ms, largest drift from the frame's own time %7 ms\n")
             .arg(seconds)
             .arg(capture.encodeSeconds, 0, 'f', 2)
             .arg(captureRatio, 0, 'f', 2)
             .arg(capture.frames)
             .arg(page.frameCount())
             .arg(capture.largestGapMs, 0, 'f', 1)
             .arg(capture.largestErrorMs, 0, 'f', 1);
  out << QStringLiteral("ratio: frame-exact render / real-time capture = %1 (aim: render at most 2.00 s per output second)\n")
             .arg(beginFrameRatio / captureRatio, 0, 'f', 2);
  out.flush();
  co_return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int width = 1080, height = 1920, fps = 30;
  double seconds = 5;
  const QStringList arguments = app.arguments();
  // --quick: only the frame-exact method, without the slow reference runs.
  const bool quick = arguments.contains(QStringLiteral("--quick"));
  // Stops one short of the end, so an option always has a value after it and a trailing one
  // without is ignored. The inner ++i steps over the value, so it is not read as an option itself.
  for (int i = 1; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == "--size") {
      const QStringList parts = arguments[++i].split('x');
      width = parts.value(0).toInt();
      height = parts.value(1).toInt();
    } else if (arguments[i] == "--fps") {
      fps = arguments[++i].toInt();
    } else if (arguments[i] == "--seconds") {
      seconds = arguments[++i].toDouble();
    }
  }
  // Stays 1 unless run() completes and stores its own result.
  int status = 1;
  auto task = [&]() -> QCoro::Task<> {
    status = co_await run(width, height, fps, seconds, quick);
    app.quit();
  }();
  app.exec();
  return status;
}

#include "html_render_bench.moc"
