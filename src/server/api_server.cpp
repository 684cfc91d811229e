#include "server/api_server.h"

#include "server/server_store.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <stdexcept>

namespace kav::server {

namespace {

using Status = QHttpServerResponse::StatusCode;

// Headers and the request line come on top of the body.
constexpr qint64 requestHeaderAllowance = 64 * 1024;

QHttpServerResponse jsonResponse(const QJsonObject& object, Status status = Status::Ok) {
  return QHttpServerResponse(object, status);
}

std::optional<QString> bearerToken(const QHttpServerRequest& request) {
  for (const auto& [name, value] : request.headers()) {
    if (name.compare("authorization", Qt::CaseInsensitive) != 0) continue;
    const QByteArray trimmed = value.trimmed();
    if (!trimmed.startsWith("Bearer ") && !trimmed.startsWith("bearer ")) return std::nullopt;
    return QString::fromUtf8(trimmed.mid(7).trimmed());
  }
  return std::nullopt;
}

std::optional<QJsonObject> findPromotion(const QJsonArray& promotions, const QString& id) {
  if (id.isEmpty()) return std::nullopt;
  for (const QJsonValue& entry : promotions) {
    const QJsonObject object = entry.toObject();
    if (object.value(QStringLiteral("id")).toString() == id) return object;
  }
  return std::nullopt;
}

}  // namespace

QHttpServerResponse errorResponse(Status status, const QString& text) {
  return jsonResponse(QJsonObject{{QStringLiteral("error"), text}}, status);
}

QJsonArray loadPromotions(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(("cannot read the promotions file " + path).toStdString());
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  if (error.error != QJsonParseError::NoError || !document.isArray())
    throw std::runtime_error(("the promotions file must hold a JSON array: " + path).toStdString());
  return document.array();
}

// ---- RenderQueue

RenderQueue::RenderQueue(int running, int waiting, Render render, QObject* parent)
    : QObject(parent), m_maxRunning(running), m_maxWaiting(waiting), m_render(std::move(render)) {}

std::optional<QFuture<QHttpServerResponse>> RenderQueue::submit(RenderSpec spec) {
  if (m_running >= m_maxRunning && static_cast<int>(m_waiting.size()) >= m_maxWaiting) return std::nullopt;
  auto promise = std::make_shared<QFutureInterface<QHttpServerResponse>>();
  promise->reportStarted();
  QFuture<QHttpServerResponse> future = promise->future();
  m_waiting.push_back(Job{std::move(spec), std::move(promise)});
  startNext();
  return future;
}

int RenderQueue::retryAfterSeconds() const {
  return 10 * (1 + static_cast<int>(m_waiting.size()) / std::max(1, m_maxRunning));
}

void RenderQueue::startNext() {
  while (m_running < m_maxRunning && !m_waiting.empty()) {
    Job job = std::move(m_waiting.front());
    m_waiting.pop_front();
    ++m_running;
    run(std::move(job));
  }
}

QCoro::Task<> RenderQueue::run(Job job) {
  std::optional<QHttpServerResponse> response;
  try {
    QByteArray video = co_await m_render(job.spec);
    response.emplace(QByteArrayLiteral("video/mp4"), std::move(video));
  } catch (const RenderError& error) {
    response.emplace(errorResponse(static_cast<Status>(error.status()), error.message()));
  } catch (const std::exception&) {
    response.emplace(errorResponse(Status::InternalServerError, QStringLiteral("The render failed on the server.")));
  }
  job.promise->reportAndMoveResult(std::move(*response));
  job.promise->reportFinished();
  --m_running;
  startNext();
}

// ---- CappedTcpServer

CappedTcpServer::CappedTcpServer(qint64 limitBytes, QObject* parent) : QTcpServer(parent), m_limit(limitBytes) {}

namespace {

// What an oversized request's sender may still push at us after its 413, so that it reads the
// answer instead of a reset.
constexpr qint64 drainBytes = 64 * 1024 * 1024;
constexpr int drainMilliseconds = 2000;

// The Content-Length a request head declares, once the whole head has arrived.
std::optional<qint64> declaredLength(const QByteArray& head) {
  for (const QByteArray& line : head.split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon < 0 || line.left(colon).trimmed().toLower() != "content-length") continue;
    bool ok = false;
    const qint64 length = line.mid(colon + 1).trimmed().toLongLong(&ok);
    if (ok) return length;
  }
  return std::nullopt;
}

// Answers 413 and keeps reading and dropping what the client still sends, for a bounded time and
// amount, before closing: closing with unread data would reset the connection and lose the answer.
void refuseOversized(QTcpSocket* socket) {
  socket->disconnect();
  socket->readAll();
  const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("The request is larger than 5 MB.")}})
                              .toJson(QJsonDocument::Compact);
  socket->write("HTTP/1.1 413 Payload Too Large\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\n\r\n" + body);
  auto drained = std::make_shared<qint64>(0);
  QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, drained] {
    *drained += socket->readAll().size();
    if (*drained > drainBytes) socket->abort();
  });
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  QTimer::singleShot(drainMilliseconds, socket, [socket] { socket->disconnectFromHost(); });
}

}  // namespace

void CappedTcpServer::incomingConnection(qintptr descriptor) {
  auto* socket = new QTcpSocket(this);
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return;
  }
  // Connected before the HTTP server's own handler, so this sees each chunk first. The count
  // starts again once an answer goes out (the next request on a kept-alive connection).
  auto received = std::make_shared<qint64>(0);
  auto head = std::make_shared<QByteArray>();
  connect(socket, &QTcpSocket::readyRead, socket, [socket, received, head, limit = m_limit] {
    *received += socket->bytesAvailable();
    // A declared length over the cap is answered from the head, before the body is sent.
    if (head->size() < requestHeaderAllowance && !head->contains("\r\n\r\n")) {
      *head += socket->peek(requestHeaderAllowance);
      const qsizetype end = head->indexOf("\r\n\r\n");
      if (end >= 0) {
        const auto length = declaredLength(head->left(end));
        if (length && *length > limit - requestHeaderAllowance) return refuseOversized(socket);
      }
    }
    if (*received > limit) refuseOversized(socket);
  });
  connect(socket, &QTcpSocket::bytesWritten, socket, [received, head] {
    *received = 0;
    head->clear();
  });
  addPendingConnection(socket);
  emit newConnection();
}

// ---- ApiServer

ApiServer::ApiServer(const ServerOptions& options, ServerStore& store, QJsonArray promotions, QObject* parent)
    : QObject(parent),
      m_options(options),
      m_store(store),
      m_promotions(std::move(promotions)),
      m_tcp(new CappedTcpServer(maxRequestBodyBytes + requestHeaderAllowance, this)) {}

quint16 ApiServer::listen() {
  if (!m_tcp->listen(m_options.listen.address, m_options.listen.port)) return 0;
  m_rules = AddressRules{.allowPrivate = m_options.allowPrivate,
                         .allowedEndpoints = m_options.allowedEndpoints,
                         .server = Endpoint{m_options.listen.address, m_tcp->serverPort()}};
  const RendererSettings settings{.browser = m_options.browser,
                                  .ffmpeg = m_options.ffmpeg,
                                  .rules = m_rules,
                                  .loadLimitSeconds = m_options.loadLimitSeconds,
                                  .frameLimitSeconds = m_options.frameLimitSeconds};
  m_queue = new RenderQueue(m_options.jobs, m_options.queue, [this, settings](RenderSpec spec) -> QCoro::Task<QByteArray> {
    HtmlRenderer renderer(settings);
    co_return co_await renderer.render(std::move(spec));
  }, this);
  addRoutes();
  m_http.bind(m_tcp);
  return m_tcp->serverPort();
}

std::optional<TokenOwner> ApiServer::caller(const QHttpServerRequest& request) {
  const auto token = bearerToken(request);
  if (!token) return std::nullopt;
  return m_store.ownerOf(*token);
}

void ApiServer::addRoutes() {
  using Method = QHttpServerRequest::Method;
  const QString notSignedIn = QStringLiteral("You are not signed in, or your session has ended.");

  m_http.route(QStringLiteral("/api/auth/me"), Method::Get, [this, notSignedIn](const QHttpServerRequest& request) {
    const auto owner = caller(request);
    if (!owner) return errorResponse(Status::Unauthorized, notSignedIn);
    return jsonResponse(QJsonObject{{QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), QString::number(owner->id)},
                                                                          {QStringLiteral("name"), owner->name}}}});
  });

  m_http.route(QStringLiteral("/api/auth/delete-account"), Method::Delete, [this, notSignedIn](const QHttpServerRequest& request) {
    const auto owner = caller(request);
    if (!owner) return errorResponse(Status::Unauthorized, notSignedIn);
    m_store.deleteAccount(owner->id);
    return jsonResponse(QJsonObject{{QStringLiteral("deleted"), true}});
  });

  m_http.route(QStringLiteral("/api/exports/record"), Method::Post, [this, notSignedIn](const QHttpServerRequest& request) {
    const auto owner = caller(request);
    if (!owner) return errorResponse(Status::Unauthorized, notSignedIn);
    const QJsonDocument document = QJsonDocument::fromJson(request.body());
    const QJsonObject body = document.object();
    const QJsonValue preset = body.value(QStringLiteral("presetId"));
    const QJsonValue duration = body.value(QStringLiteral("duration"));
    if (!document.isObject() || !preset.isString() || preset.toString().isEmpty() || preset.toString().size() > 100 ||
        !duration.isDouble() || duration.toDouble() < 0 || duration.toDouble() > 1e7)
      return errorResponse(Status::BadRequest, QStringLiteral("An export record needs \"presetId\" (text) and \"duration\" (seconds)."));
    m_store.recordExport(owner->id, preset.toString(), static_cast<qint64>(duration.toDouble()));
    return jsonResponse(QJsonObject{{QStringLiteral("recorded"), true}}, Status::Created);
  });

  m_http.route(QStringLiteral("/api/convert/html"), Method::Post, [this](const QHttpServerRequest& request) -> QFuture<QHttpServerResponse> {
    const auto answerNow = [](QHttpServerResponse response) {
      QFutureInterface<QHttpServerResponse> promise;
      promise.reportStarted();
      promise.reportAndMoveResult(std::move(response));
      promise.reportFinished();
      return promise.future();
    };
    // A session is optional (the app renders signed out too), but a wrong one is refused.
    if (bearerToken(request) && !caller(request))
      return answerNow(errorResponse(Status::Unauthorized, QStringLiteral("You are not signed in, or your session has ended.")));
    const auto parsed = parseRenderSpec(request.body());
    if (const auto* error = std::get_if<RenderSpecError>(&parsed))
      return answerNow(errorResponse(request.body().size() > maxRequestBodyBytes ? Status::PayloadTooLarge : Status::BadRequest,
                                     error->message));
    auto future = m_queue->submit(std::get<RenderSpec>(parsed));
    if (!future) {
      QHttpServerResponse busy = errorResponse(Status::ServiceUnavailable, QStringLiteral("The server is busy rendering. Try again in a moment."));
      busy.addHeader(QByteArrayLiteral("Retry-After"), QByteArray::number(m_queue->retryAfterSeconds()));
      return answerNow(std::move(busy));
    }
    return *future;
  });

  m_http.route(QStringLiteral("/api/promos"), Method::Get, [this](const QHttpServerRequest&) {
    return QHttpServerResponse(m_promotions);
  });

  m_http.route(QStringLiteral("/api/promos/track"), Method::Post, [this](const QHttpServerRequest& request) {
    const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
    const QString id = body.value(QStringLiteral("id")).toString();
    const QString type = body.value(QStringLiteral("type")).toString();
    if (id.isEmpty() || id.size() > 200 || (type != QLatin1String("impression") && type != QLatin1String("click")))
      return errorResponse(Status::BadRequest, QStringLiteral("A promotion event needs \"id\" and \"type\" (impression or click)."));
    if (!findPromotion(m_promotions, id))
      return errorResponse(Status::NotFound, QStringLiteral("No such promotion."));
    m_store.countPromotionEvent(id, type);
    return jsonResponse(QJsonObject{{QStringLiteral("counted"), true}});
  });

  m_http.route(QStringLiteral("/api/promos/click"), Method::Get, [this](const QHttpServerRequest& request) {
    const QString id = request.query().queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
    const auto promotion = findPromotion(m_promotions, id);
    const QUrl link(promotion ? promotion->value(QStringLiteral("link")).toString() : QString(), QUrl::StrictMode);
    // Only web links: the file is the operator's, but a browser follows whatever we send.
    if (!promotion || !link.isValid() || (link.scheme() != QLatin1String("http") && link.scheme() != QLatin1String("https")))
      return errorResponse(Status::NotFound, QStringLiteral("No such promotion."));
    m_store.countPromotionEvent(id, QStringLiteral("click"));
    QHttpServerResponse redirect(Status::Found);
    redirect.addHeader(QByteArrayLiteral("Location"), link.toEncoded());
    return redirect;
  });

  m_http.setMissingHandler([](const QHttpServerRequest&, QHttpServerResponder&& responder) {
    responder.write(QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("Not found.")}}),
                    QHttpServerResponder::StatusCode::NotFound);
  });
}

}  // namespace kav::server

#include "moc_api_server.cpp"
