/*
 * Sharing puts the file's URL and the text on the clipboard, then asks the desktop's file manager
 * over D-Bus to select the file. The request runs in a dbus-send child process that is awaited, so
 * the event loop keeps turning meanwhile. When dbus-send cannot start or reports an error, the
 * containing folder is opened instead.
 */
#include "share_facility.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QUrl>
#include <QCoro/QCoroProcess>

namespace kav {

namespace {

void putOnClipboard(const QString& path, const QString& text) {
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(path)});
  data->setText(text);
  // The clipboard takes ownership of the data; without a clipboard it is still ours to delete.
  if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setMimeData(data);
  else delete data;
}

// dbus-send splits array items at commas, so they are percent-encoded like any other byte.
QString encodedFileUrl(const QString& path) {
  QByteArray url = QUrl::fromLocalFile(path).toEncoded();
  // A comma is legal in a URL path, so toEncoded() leaves it alone: "a,b.mp4" has to become
  // "a%2Cb.mp4" here.
  url.replace(',', "%2C");
  return QString::fromLatin1(url);
}

}  // namespace

QCoro::Task<> DesktopShareFacility::shareFile(QString path, QString mimeType, QString text, QRectF anchor) {
  // The clipboard comes first, while `path` still holds its value; the next call moves it away.
  putOnClipboard(path, text);
  co_await showInFileManager(std::move(path));
}

QCoro::Task<> showInFileManager(QString path) {
  // The freedesktop file manager interface selects the file in its folder; without one, the
  // folder itself is opened.
  QProcess reveal;
  const QStringList arguments{QStringLiteral("--session"),
                              QStringLiteral("--dest=org.freedesktop.FileManager1"),
                              QStringLiteral("--type=method_call"),
                              QStringLiteral("/org/freedesktop/FileManager1"),
                              QStringLiteral("org.freedesktop.FileManager1.ShowItems"),
                              QStringLiteral("array:string:") + encodedFileUrl(path),
                              QStringLiteral("string:")};
  auto process = qCoro(reveal);
  const QString program = QStringLiteral("dbus-send");
  auto starting = process.start(program, arguments);
  const bool started = co_await std::move(starting);
  bool revealed = false;
  if (started) {
    co_await process.waitForFinished(5000);
    revealed = reveal.exitStatus() == QProcess::NormalExit && reveal.exitCode() == 0;
  }
  if (!revealed) QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

}  // namespace kav
