#pragma once

#include "json_text.h"

#include <QCoro/QCoroTask>
#include <QSettings>
#include <QVariantMap>
#include <optional>

namespace kav {

// Typed access to the platform preferences store. Reads are synchronous; writes complete once
// the store has accepted (and flushed) the value.
class AppPreferences {
 public:
  // Wraps an opened store (QSettings native format in the app; tests pass one on a temp file).
  explicit AppPreferences(QSettings* store);

  bool hasSeenOnboarding() const;
  QCoro::Task<> setHasSeenOnboarding();

  bool hasRequestedRatingAfterFirstExport() const;
  QCoro::Task<> setHasRequestedRatingAfterFirstExport();

  // Nothing when absent, not JSON, or not a JSON object; the stored text is never touched here.
  std::optional<QVariantMap> savedEditorSession() const;
  QCoro::Task<> saveEditorSession(QVariantMap session);
  // Same, with the members written in the given order.
  QCoro::Task<> saveEditorSession(OrderedJsonObject session);
  QCoro::Task<> clearEditorSession();

  QSettings* store() const { return m_store; }

 private:
  void writeNow(const QString& key, const QVariant& value);

  QSettings* m_store;
};

// The process-wide holder: bound once at start-up. Reading it unbound is a start-up bug and
// throws std::logic_error("AppPreferences must be overridden at startup.").
void bindAppPreferences(AppPreferences* preferences);
AppPreferences& appPreferences();

}  // namespace kav
