/*
 * Binds the HTTP server, then wires its routes to the store, the render queue and the promotions
 * array. Routes that need a session resolve the bearer token through caller() and answer 401
 * without an owner; a render goes through the queue, which builds one renderer per job. The
 * m_stopping flag is shared by the health check, the render route and the cancellation of running
 * renders, so it decides what clients are told during shutdown. The queue exists only after
 * listen() has succeeded, so shutDown() must come after that.
 */
#include "server/api_server.h"

#include "server/server_log.h"
#include "server/server_store.h"

#include "server/render/html_renderer.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <stdexcept>

namespace kav::server {

namespace {

// Renders in flight get this long to stop and be answered when the server stops.
constexpr int shutDownMilliseconds = 10'000;
const QString notSignedIn = QStringLiteral("You are not signed in, or your session has ended.");

// Gives nothing for a missing header or another scheme, so those requests count as signed out.
// "Bearer " with nothing after it gives an empty token instead, which still has to pass the
// store's lookup.
std::optional<QString> bearerToken(const HttpRequest& request) {
  if (!request.hasHeader("authorization")) return std::nullopt;
  const QByteArray value = request.header("authorization");
  if (!value.startsWith("Bearer ") && !value.startsWith("bearer ")) return std::nullopt;
  // Seven is the length of "Bearer " with its space; trimming drops extra blanks, so "Bearer  abc"
  // gives "abc".
  return QString::fromUtf8(value.mid(7).trimmed());
}

// An empty id is refused first because an entry without an "id" also reads as an empty string and
// would match. With duplicate ids the first entry wins.
std::optional<QJsonObject> findPromotion(const QJsonArray& promotions, const QString& id) {
  if (id.isEmpty()) return std::nullopt;
  for (const QJsonValue& entry : promotions) {
    const QJsonObject object = entry.toObject();
    if (object.value(QStringLiteral("id")).toString() == id) return object;
  }
  return std::nullopt;
}

}  // namespace

QJsonArray loadPromotions(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(("cannot read the promotions file " + path).toStdString());
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  // An empty file is a parse error and throws, while [] is accepted. Entries are not checked here:
  // one that is not an object is still listed by /api/promos but is never found by id.
  if (error.error != QJsonParseError::NoError || !document.isArray())
    throw std::runtime_error(("the promotions file must hold a JSON array: " + path).toStdString());
  return document.array();
}

// ---- ApiServer

ApiServer::ApiServer(const ServerOptions& options, ServerStore& store, QJsonArray promotions, PolicyTexts policies,
                     QObject* parent)
    : QObject(parent),
      m_options(options),
      m_store(store),
      m_promotions(std::move(promotions)),
      m_http(new HttpServer(options.http, this)),
      m_accounts(options, store, std::move(policies)) {}

quint16 ApiServer::listen() {
  if (!m_http->listen(m_options.listen.address, m_options.listen.port)) {
    qCDebug(kavServer) << "cannot listen:" << m_http->errorString();
    return 0;
  }
  // Built after binding because the configured port may be 0, and only the bound server knows the
  // real one. The render settings below copy these rules, so they must be complete by then.
  m_rules = AddressRules{.allowPrivate = m_options.allowPrivate,
                         .allowedEndpoints = m_options.allowedEndpoints,
                         .server = Endpoint{m_options.listen.address, m_http->serverPort()}};
  const RendererSettings settings{.browser = m_options.browser,
                                  .ffmpeg = m_options.ffmpeg,
                                  .workFolder = m_options.renderFolder(),
                                  .rules = m_rules,
                                  .loadLimitSeconds = m_options.loadLimitSeconds,
                                  .frameLimitSeconds = m_options.frameLimitSeconds};
  // The settings are captured by value, since the queue runs this function long after listen() has
  // returned.
  m_queue = new RenderQueue(m_options.jobs, m_options.queue,
                            [this, settings](RenderSpec spec, std::shared_ptr<RequestScope> scope) -> QCoro::Task<QByteArray> {
                              HtmlRenderer renderer(settings);
                              // The renderer lives in the coroutine's frame until the render
                              // finishes, and as the connection's context it takes the connection
                              // with it, so the captured reference cannot outlive it.
                              QObject::connect(scope.get(), &RequestScope::ended, &renderer, [&renderer, this] {
                                if (m_stopping)
                                  renderer.cancel(503, QStringLiteral("The server is shutting down. Try again in a moment."));
                                else
                                  renderer.cancel(499, QStringLiteral("The client closed the connection."));
                              });
                              // A client may have left while the job waited in the queue. The
                              // ended signal has then already fired and would not reach the
                              // connection just made, so the state is checked once by hand.
                              if (scope->hasEnded()) throw RenderError(499, QStringLiteral("The client closed the connection."));
                              co_return co_await renderer.render(std::move(spec));
                            },
                            this);
  HttpRouter& router = m_http->router();
  // While stopping, the status turns to 503 so that a monitor looking only at the code notices;
  // the counts are still sent.
  router.route("GET", QStringLiteral("/healthz"), [this](const HttpRequest&) {
    return HttpResponse::json(QJsonObject{{QStringLiteral("status"), m_stopping ? QStringLiteral("stopping") : QStringLiteral("ok")},
                                          {QStringLiteral("rendersRunning"), m_queue->runningCount()},
                                          {QStringLiteral("rendersWaiting"), m_queue->waitingCount()},
                                          {QStringLiteral("connections"), m_http->connectionCount()}},
                              m_stopping ? 503 : 200);
  });
  addAccountRoutes(router);
  m_accounts.addTo(router);
  addRenderRoutes(router);
  addPromotionRoutes(router);
  return m_http->serverPort();
}

void ApiServer::shutDown() {
  if (m_stopping) return;
  // Set before the HTTP server stops, so that renders ended by the stop are cancelled with 503 and
  // not as if their clients had left. It also makes a second call do nothing.
  m_stopping = true;
  m_http->stop();
  const auto checkDone = [this] {
    if (m_queue->runningCount() == 0 && m_http->connectionCount() == 0) emit stopped();
  };
  connect(m_http, &HttpServer::connectionsChanged, this, checkDone);
  // The upper bound on the wait: stopped() is emitted then even if renders or connections remain.
  QTimer::singleShot(shutDownMilliseconds, this, &ApiServer::stopped);
  // With nothing open no connectionsChanged signal would follow, so an idle server has to be
  // noticed here.
  checkDone();
}

// Nothing means either no token or one the store does not know; a route that treats these
// differently must also ask bearerToken().
std::optional<TokenOwner> ApiServer::caller(const HttpRequest& request) {
  const auto token = bearerToken(request);
  if (!token) return std::nullopt;
  return m_store.ownerOf(*token);
}

void ApiServer::addAccountRoutes(HttpRouter& router) {
  router.route("GET", QStringLiteral("/api/auth/me"), [this](const HttpRequest& request) {
    const auto owner = caller(request);
    if (!owner) return HttpResponse::error(401, notSignedIn);
    // An owner without an account is identified by its own id and gets no email field. The id is
    // sent as text, since a JSON number may lose precision in large 64-bit values.
    QJsonObject user{{QStringLiteral("id"), QString::number(owner->accountId.value_or(owner->id))},
                     {QStringLiteral("name"), owner->name}};
    if (owner->accountId) user.insert(QStringLiteral("email"), owner->email);
    return HttpResponse::json(QJsonObject{{QStringLiteral("user"), user}});
  });

  router.route("DELETE", QStringLiteral("/api/auth/delete-account"), [this](const HttpRequest& request) {
    const auto owner = caller(request);
    if (!owner) return HttpResponse::error(401, notSignedIn);
    m_store.deleteAccount(owner->id);
    return HttpResponse::json(QJsonObject{{QStringLiteral("deleted"), true}});
  });

  router.route("POST", QStringLiteral("/api/exports/record"), [this](const HttpRequest& request) {
    const auto owner = caller(request);
    if (!owner) return HttpResponse::error(401, notSignedIn);
    const QJsonDocument document = QJsonDocument::fromJson(request.body);
    const QJsonObject body = document.object();
    const QJsonValue preset = body.value(QStringLiteral("presetId"));
    const QJsonValue duration = body.value(QStringLiteral("duration"));
    // A body that is not valid JSON gives an empty object and fails here too. The upper limit also
    // keeps the later cast to an integer in range.
    if (!document.isObject() || !preset.isString() || preset.toString().isEmpty() || preset.toString().size() > 100 ||
        !duration.isDouble() || duration.toDouble() < 0 || duration.toDouble() > 1e7)
      return HttpResponse::error(400, QStringLiteral("An export record needs \"presetId\" (text) and \"duration\" (seconds)."));
    // The cast drops the fraction: 12.9 seconds are recorded as 12.
    m_store.recordExport(owner->id, preset.toString(), static_cast<qint64>(duration.toDouble()));
    return HttpResponse::json(QJsonObject{{QStringLiteral("recorded"), true}}, 201);
  });
}

void ApiServer::addRenderRoutes(HttpRouter& router) {
  router.route("POST", QStringLiteral("/api/convert/html"),
               [this](HttpRequest request, std::shared_ptr<RequestScope> scope) -> QCoro::Task<HttpResponse> {
                 // A session is optional (the app renders signed out too), but a wrong one is refused.
                 if (bearerToken(request) && !caller(request)) co_return HttpResponse::error(401, notSignedIn);
                 // Parsed before the queue is looked at, so a malformed request gets its 400 even
                 // when the server is busy and is not told to retry.
                 const auto parsed = parseRenderSpec(request.body);
                 if (const auto* error = std::get_if<RenderSpecError>(&parsed)) co_return HttpResponse::error(400, error->message);
                 if (m_stopping || m_queue->isFull()) {
                   HttpResponse busy = HttpResponse::error(503, QStringLiteral("The server is busy rendering. Try again in a moment."));
                   busy.addHeader("Retry-After", QByteArray::number(m_queue->retryAfterSeconds()));
                   co_return busy;
                 }
                 // The scope travels with the job, so a hang-up reaches the render through its
                 // ended signal.
                 co_return co_await m_queue->submit(std::get<RenderSpec>(parsed), std::move(scope));
               });
}

void ApiServer::addPromotionRoutes(HttpRouter& router) {
  router.route("GET", QStringLiteral("/api/promos"), [this](const HttpRequest&) { return HttpResponse::json(m_promotions); });

  router.route("POST", QStringLiteral("/api/promos/track"), [this](const HttpRequest& request) {
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    const QString id = body.value(QStringLiteral("id")).toString();
    const QString type = body.value(QStringLiteral("type")).toString();
    if (id.isEmpty() || id.size() > 200 || (type != QLatin1String("impression") && type != QLatin1String("click")))
      return HttpResponse::error(400, QStringLiteral("A promotion event needs \"id\" and \"type\" (impression or click)."));
    // Only ids from the promotions file are counted, so clients cannot fill the store with made-up
    // ones.
    if (!findPromotion(m_promotions, id)) return HttpResponse::error(404, QStringLiteral("No such promotion."));
    m_store.countPromotionEvent(id, type);
    return HttpResponse::json(QJsonObject{{QStringLiteral("counted"), true}});
  });

  router.route("GET", QStringLiteral("/api/promos/click"), [this](const HttpRequest& request) {
    const QString id = request.query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
    const auto promotion = findPromotion(m_promotions, id);
    // An unknown id leaves the link empty, and the check below answers it with the same 404 as an
    // unusable link.
    const QUrl link(promotion ? promotion->value(QStringLiteral("link")).toString() : QString(), QUrl::StrictMode);
    // Only web links: the file is the operator's, but a browser follows whatever we send.
    if (!promotion || !link.isValid() || (link.scheme() != QLatin1String("http") && link.scheme() != QLatin1String("https")))
      return HttpResponse::error(404, QStringLiteral("No such promotion."));
    // Counted only after the link has passed, so a refused redirect adds no click.
    m_store.countPromotionEvent(id, QStringLiteral("click"));
    HttpResponse redirect;
    redirect.status = 302;
    // The encoded form is plain ASCII, as a header value needs: a space in the link's path leaves
    // as %20.
    redirect.addHeader("Location", link.toEncoded());
    return redirect;
  });
}

}  // namespace kav::server

#include "moc_api_server.cpp"
