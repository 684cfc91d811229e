#include "backend_export_reporter.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kav {

BackendExportReporter::BackendExportReporter(ApiClient& client, std::function<std::optional<QString>()> sessionToken)
    : m_client(client), m_sessionToken(std::move(sessionToken)) {}

QByteArray BackendExportReporter::body(const QString& presetId, int durationSeconds) {
  // QJsonObject sorts its keys; the text is built by hand to keep the documented order, with the
  // string escaped by the JSON writer.
  const QByteArray quoted = QJsonDocument(QJsonArray{presetId}).toJson(QJsonDocument::Compact).chopped(1).mid(1);
  return "{\"presetId\":" + quoted + ",\"duration\":" + QByteArray::number(durationSeconds) + "}";
}

QCoro::Task<> BackendExportReporter::reportExport(QString presetId, int durationSeconds) {
  const std::optional<QString> token = m_sessionToken ? m_sessionToken() : std::nullopt;
  if (!token) co_return;
  try {
    ApiRequestOptions options;
    options.bearerToken = *token;
    const QByteArray json = body(presetId, durationSeconds);
    auto posting = m_client.post(path, json, options);
    co_await std::move(posting);
  } catch (...) {
    // The export is complete locally; the report is best effort.
  }
}

}  // namespace kav
