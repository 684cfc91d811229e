// The promotions banner as the frame shows it: a text banner on the gradient and a picture
// banner, both served by a stand-in promotions service on loopback (the real one is remote).
#include "../scenario.h"

#include "core/platform/url_opener.h"
#include "core/process_singleton.h"
#include "core/promotions/promotions_client.h"
#include "core/storage/app_preferences.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QCoro/QCoroTask>

namespace kav::shots {
namespace {

// Answers GET /api/promos with a fixed list, GET /banners/spring.png with a picture and anything
// else (the impression report) with 204. One request per connection.
class StandInPromotionsService {
 public:
  StandInPromotionsService() {
    // Port 0 lets the system pick a free port, so url() gives a usable address only after this
    // call.
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
      while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Frees each socket once its connection ends; otherwise it would live as long as the
        // server that owns it.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
      }
    });
  }

  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }
  void setList(QByteArray json) { m_list = std::move(json); }

 private:
  void answer(QTcpSocket* socket) {
    // A request may arrive in several pieces, so the bytes are collected per socket until the
    // blank line that ends the headers. A request body is not waited for.
    QByteArray& pending = m_pending[socket];
    pending += socket->readAll();
    if (!pending.contains("\r\n\r\n")) return;
    // From "GET /banners/spring.png?x=1 HTTP/1.1" the second word is taken and cut at the question
    // mark, leaving "/banners/spring.png". A malformed line gives an empty path through value()
    // and so ends in the 204 answer.
    const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
    const QByteArray path = requestLine.value(1).split('?').value(0);
    // Removing the entry ends the life of what the pending reference points to, so the path has to
    // be extracted first.
    m_pending.remove(socket);
    if (path == "/api/promos") write(socket, "200 OK", "application/json", m_list);
    else if (path == "/banners/spring.png") write(socket, "200 OK", "image/png", bannerPicture());
    else write(socket, "204 No Content", "text/plain", {});
  }

  static void write(QTcpSocket* socket, const char* status, const char* type, const QByteArray& body) {
    socket->write(QByteArray("HTTP/1.1 ") + status + "\r\nContent-Type: " + type +
                  "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // Closes only after the queued bytes have been written, so the answer is not cut off.
    socket->disconnectFromHost();
  }

  static QByteArray bannerPicture() {
    QImage picture(640, 200, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 640, 200);
    gradient.setColorAt(0, QColor(0xD9, 0x46, 0xEF));
    gradient.setColorAt(1, QColor(0x22, 0xD3, 0xEE));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    // A size in pixels keeps the text in the same proportion to the 640x200 picture whatever the
    // screen's resolution.
    font.setPixelSize(56);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Spring Pack −30%"));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
  }

  QTcpServer m_server;
  QByteArray m_list;
  QHash<QTcpSocket*, QByteArray> m_pending;
};

// Taps are not part of a shot; nothing is opened.
class NoUrlOpener final : public UrlOpener {
 public:
  bool openUrl(const QUrl&) override { return false; }
};

void seedPromotions(const QByteArray& list) {
  // The statics are built on the first call, in this order, because the client needs the address
  // of a service that is already listening. Later calls reuse all three and only replace the list,
  // so it must be set before the page asks for it. They also have to outlive the shot, since the
  // process-wide instances point to them.
  static StandInPromotionsService service;
  static PromotionsClient client(service.url());
  static NoUrlOpener opener;
  service.setList(list);
  ProcessSingleton<PromotionsClient>::setInstance(&client);
  ProcessSingleton<UrlOpener>::setInstance(&opener);
  QCoro::waitFor(appPreferences().setHasSeenOnboarding());
}

bool registerPromotionsScenarios() {
  addScenario({.name = QStringLiteral("promotions-text-banner"),
               .seed = [](const SeedContext&) { seedPromotions(R"([{"id":"p1","name":"Templates for Reels, TikTok and Stories — new every week"}])"); },
               .tab = 1,
               .sidebarCollapsed = false});
  // The image path in the list must match the one answer() compares with, or the picture request
  // gets an empty 204.
  addScenario({.name = QStringLiteral("promotions-picture-banner"),
               .seed = [](const SeedContext&) { seedPromotions(R"([{"id":"p2","name":"Spring Pack","image":"/banners/spring.png"}])"); },
               .tab = 1,
               .sidebarCollapsed = false});
  return true;
}

// Registration only stores the seeds; the server starts listening when the first of them runs.
const bool promotionsScenariosRegistered = registerPromotionsScenarios();

}  // namespace
}  // namespace kav::shots
