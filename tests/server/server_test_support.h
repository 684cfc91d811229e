/*
 * Starts a real server process, talks to it over HTTP and inspects what it leaves behind: its
 * processes, their memory and the videos it rendered. A typical path is to construct the process
 * wrapper, check that it is running, build a URL on the address it reported, send a request, and
 * then turn a video into raw frames whose colours can be compared. The helpers block, with time
 * limits on network and process waits, and mostly report failure through zero or empty results, so
 * a test has to check what it gets back. The process helpers read /proc and therefore need Linux.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QHttpServer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace kav::test {

// The status stays 0 when no HTTP status arrived, for example after a refused connection, because
// Qt's missing attribute converts to 0.
struct HttpAnswer {
  int status = 0;
  QByteArray body;
  QList<QNetworkReply::RawHeaderPair> headers;

  // The first match wins. A header that is absent and one that is present but empty both give an
  // empty array.
  QByteArray header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
      if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
  }
  // A body that is not JSON, or has no "error" string, gives an empty string rather than a
  // failure.
  QString error() const { return QJsonDocument::fromJson(body).object().value(QStringLiteral("error")).toString(); }
};

// One request with the event loop running, redirects not followed.
inline HttpAnswer httpCall(const QByteArray& verb, const QUrl& url, const QByteArray& body = {},
                           const QList<QPair<QByteArray, QByteArray>>& headers = {}, int timeoutMs = 60'000) {
  // A new manager for each call, so cookies and open connections do not carry over from one
  // request to the next.
  QNetworkAccessManager network;
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  // The caller's headers are set after this one, so a Content-Type among them replaces the JSON
  // default.
  if (!body.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  for (const auto& [name, value] : headers) request.setRawHeader(name, value);
  QNetworkReply* reply = network.sendCustomRequest(request, verb, body);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // Whichever comes first, the finished reply or the timer, ends the loop. After a timeout the
  // status is 0 unless the response headers had already arrived.
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  // The answer must be collected before abort(), which closes the reply and would drop its unread
  // bytes.
  HttpAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(), reply->rawHeaderPairs()};
  reply->abort();
  reply->deleteLater();
  return answer;
}

// The caller names the first field, so one helper serves different kinds of source. The defaults
// ask for 1000 ms at 10 fps, which is 10 frames of 64 × 64.
inline QByteArray renderBody(const QString& key, const QString& value, int width = 64, int height = 64, int durationMs = 1000, int fps = 10) {
  return QJsonDocument(QJsonObject{{key, value}, {QStringLiteral("width"), width}, {QStringLiteral("height"), height},
                                   {QStringLiteral("durationMs"), durationMs}, {QStringLiteral("fps"), fps}})
      .toJson(QJsonDocument::Compact);
}

// A server started as root becomes an ordinary user, who must be able to reach its data folder.
inline void openToServer(const QTemporaryDir& folder) {
  // QTemporaryDir creates its folder for the owner alone. This makes it rwxr-xr-x: others may
  // enter and list it, but not write directly in it.
  QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                           QFile::ReadGroup | QFile::ExeGroup);
}

// The real kavendum-server, on a free loopback port with its own data folder.
class ServerProcess {
 public:
  // Blocks until the server has printed its address or has exited, for 20 seconds at most. It does
  // not fail by itself, so check running() afterwards. A data folder passed in is not removed with
  // this object, which lets a second server start on the same data.
  explicit ServerProcess(QStringList extraArguments = {}, QString dataFolder = {}) {
    openToServer(m_data);
    if (dataFolder.isEmpty()) dataFolder = m_data.path() + QStringLiteral("/data");
    m_dataFolder = dataFolder;
    m_process.setProgram(QStringLiteral(KAV_SERVER_PROGRAM));
    // Port 0 lets the system choose a free port, so the real one is known only from the server's
    // output.
    m_process.setArguments(QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"), dataFolder} +
                           extraArguments);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    static const QRegularExpression listening(QStringLiteral("listening on (http://\\S+)"));
    QString output;
    QTest::qWaitFor(
        [&] {
          // Output is gathered across polls, since it may arrive in several reads.
          output += QString::fromUtf8(m_process.readAllStandardOutput());
          const auto match = listening.match(output);
          if (match.hasMatch()) m_url = QUrl(match.captured(1));
          return m_url.isValid() || m_process.state() == QProcess::NotRunning;
        },
        20'000);
    m_log = output;
  }
  ~ServerProcess() {
    // The server gets 10 seconds to shut down in an orderly way before it is killed. The last wait
    // collects the killed process.
    m_process.terminate();
    if (!m_process.waitForFinished(10'000)) m_process.kill();
    m_process.waitForFinished(5'000);
  }

  bool running() const { return m_url.isValid() && m_process.state() == QProcess::Running; }
  qint64 pid() const { return m_process.processId(); }
  QProcess& process() { return m_process; }
  QUrl url(const QString& path) const { return m_url.resolved(QUrl(path)); }
  QUrl base() const { return m_url; }
  quint16 port() const { return static_cast<quint16>(m_url.port()); }
  // Reading consumes the text: a second call returns only what was written since the first.
  QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }
  const QString& dataFolder() const { return m_dataFolder; }

 private:
  // Declared before m_process and so destroyed after it: the folder is removed only once the
  // process is gone.
  QTemporaryDir m_data;
  QString m_dataFolder;
  QProcess m_process;
  QUrl m_url;
  QString m_log;
};

// Processes whose command line contains `text` (a test's own data folder names only its own
// server's browsers), and every process in their process groups.
inline QList<qint64> processesOf(const QString& text) {
  QList<qint64> found;
  QHash<qint64, qint64> groupOf;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool isPid = false;
    const qint64 pid = entry.toLongLong(&isPid);
    if (!isPid) continue;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // A process may end between the listing and this open; it is then skipped.
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray line = stat.readAll();
    // pid (comm) state ppid pgrp …; comm may hold spaces, so count from its closing bracket.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // For "12 (a b) S 1 12 …" the fields start at "S", so fields[2] is the process group, 12.
    // Zombies have ended and only wait to be collected, so they do not count.
    if (fields.size() < 3 || fields[0] == "Z") continue;
    // Recorded for processes that do not match as well, because the group pass below needs them.
    groupOf.insert(pid, fields[2].toLongLong());
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    // Arguments are separated by NUL bytes; with spaces instead, `text` may span several
    // arguments.
    if (cmdline.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(cmdline.readAll().replace('\0', ' ')).contains(text)) found << pid;
  }
  QSet<qint64> groups;
  for (qint64 pid : found) groups.insert(groupOf.value(pid));
  // Adds helpers that do not carry the text but share a group with a process that does. Hash order
  // makes the order of these additions arbitrary.
  for (auto it = groupOf.cbegin(); it != groupOf.cend(); ++it)
    if (groups.contains(it.value()) && !found.contains(it.key())) found << it.key();
  return found;
}

// The resident memory of a process in kB.
inline qint64 residentKilobytes(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  // "VmRSS:   5120 kB" loses its label, is trimmed to "5120 kB" and gives 5120. A process that is
  // gone gives 0.
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return 0;
}

// Runs kavendum-server once (token commands) and returns its exit code and output.
inline std::pair<int, QString> serverCommand(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(KAV_SERVER_PROGRAM), arguments);
  process.waitForFinished(20'000);
  // Standard error follows standard output here, whatever order the two were printed in.
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

// Decodes a video to RGB frames of width × height (one QByteArray per frame).
inline QList<QByteArray> decodeFrames(const QString& videoPath, int width, int height) {
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), videoPath,
                                          QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
                                          QStringLiteral("rgb24"), QStringLiteral("-")});
  ffmpeg.waitForFinished(60'000);
  const QByteArray all = ffmpeg.readAllStandardOutput();
  // Three bytes per pixel: 64 × 64 gives 12,288 bytes. ffmpeg is not asked to scale, so width and
  // height must be the video's own, or the cuts fall in the wrong places.
  const qsizetype frameBytes = qsizetype(width) * height * 3;
  QList<QByteArray> frames;
  // Bytes short of a whole frame at the end are dropped, and no output gives an empty list.
  for (qsizetype at = 0; at + frameBytes <= all.size(); at += frameBytes) frames << all.mid(at, frameBytes);
  return frames;
}

// The colour at (x, y) of an RGB frame, each channel rounded to 0 or 255.
inline QString colourAt(const QByteArray& frame, int width, int x, int y) {
  // Rows are stored top to bottom without padding: (32, 32) at width 64 starts at byte (32 × 64 +
  // 32) × 3 = 6240.
  const qsizetype at = (qsizetype(y) * width + x) * 3;
  // Without the unsigned cast, a platform with signed char would read 200 as negative and call it
  // dark. Rounding absorbs the small colour shifts of video compression.
  auto level = [&](int channel) { return static_cast<quint8>(frame[at + channel]) > 127 ? '1' : '0'; };
  const QString rgb = QString(QChar(level(0))) + QChar(level(1)) + QChar(level(2));
  if (rgb == QLatin1String("100")) return QStringLiteral("red");
  if (rgb == QLatin1String("001")) return QStringLiteral("blue");
  if (rgb == QLatin1String("010")) return QStringLiteral("green");
  // Other mixtures come back as their three bits, for example "111" for white and "000" for black.
  return rgb;
}

inline QString centreColour(const QByteArray& frame, int width, int height) { return colourAt(frame, width, width / 2, height / 2); }

// Returns bare values without key names, one per line, for the first video stream; empty when
// ffprobe prints nothing.
inline QString probe(const QString& videoPath, const QString& entries) {
  QProcess ffprobe;
  ffprobe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                                            QStringLiteral("v:0"), QStringLiteral("-show_entries"), entries,
                                            QStringLiteral("-of"), QStringLiteral("default=nw=1:nk=1"), videoPath});
  ffprobe.waitForFinished(30'000);
  return QString::fromUtf8(ffprobe.readAllStandardOutput()).trimmed();
}

// A page whose colour changes at 0.45 s by CSS and at 0.75 s by a timer.
inline const QString colourChangePage = QStringLiteral(
    "<!doctype html><html><head><style>html,body{margin:0;height:100%}"
    "#b{width:100%;height:100%;background:#f00;animation:k .45s step-end forwards}"
    "@keyframes k{from{background:#f00}to{background:#00f}}</style></head><body><div id=b></div><script>"
    "setTimeout(function(){var b=document.getElementById('b');b.style.animation='none';b.style.background='#0f0';},750);"
    "</script></body></html>");

}  // namespace kav::test
