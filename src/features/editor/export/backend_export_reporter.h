#pragma once

#include "core/api/api_client.h"
#include "export_services.h"

#include <functional>
#include <optional>

namespace kav {

// Reports a finished export to the backend for a signed-in user; nothing at all when signed out.
class BackendExportReporter final : public ExportReporter {
 public:
  static inline const QString path = QStringLiteral("/api/exports/record");

  // `sessionToken` is read per report, so signing in or out later is honoured.
  BackendExportReporter(ApiClient& client, std::function<std::optional<QString>()> sessionToken);
  QCoro::Task<> reportExport(QString presetId, int durationSeconds) override;

  // {"presetId": …, "duration": …} in this order.
  static QByteArray body(const QString& presetId, int durationSeconds);

 private:
  ApiClient& m_client;
  std::function<std::optional<QString>()> m_sessionToken;
};

}  // namespace kav
