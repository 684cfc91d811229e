/*
 * Keeps a few flags and the editor session in a QSettings store that the caller supplies and that
 * must outlive this object. Setters write and flush before they return, so their coroutines never
 * suspend. The session is stored as JSON text and parsed again on each read. A separate global
 * pointer, not owned here, gives the process one bound instance.
 */
#include "app_preferences.h"

#include "preference_keys.h"

#include <stdexcept>

namespace kav {

AppPreferences::AppPreferences(QSettings* store) : m_store(store) {}

void AppPreferences::writeNow(const QString& key, const QVariant& value) {
  m_store->setValue(key, value);
  m_store->sync();
}

bool AppPreferences::hasSeenOnboarding() const {
  return m_store->value(preference_keys::onboardingSeen, false).toBool();
}

QCoro::Task<> AppPreferences::setHasSeenOnboarding() {
  writeNow(preference_keys::onboardingSeen, true);
  co_return;
}

bool AppPreferences::hasRequestedRatingAfterFirstExport() const {
  return m_store->value(preference_keys::ratingRequestedAfterFirstExport, false).toBool();
}

QCoro::Task<> AppPreferences::setHasRequestedRatingAfterFirstExport() {
  writeNow(preference_keys::ratingRequestedAfterFirstExport, true);
  co_return;
}

std::optional<QVariantMap> AppPreferences::savedEditorSession() const {
  // Read without a default, so a key that was never written gives an invalid variant and is told
  // apart from stored text.
  const QVariant stored = m_store->value(preference_keys::editorSession);
  if (!stored.isValid()) return std::nullopt;
  return json::readObject(stored.toString().toUtf8());
}

QCoro::Task<> AppPreferences::saveEditorSession(QVariantMap session) {
  writeNow(preference_keys::editorSession, QString::fromUtf8(json::write(session)));
  co_return;
}

QCoro::Task<> AppPreferences::saveEditorSession(OrderedJsonObject session) {
  // Wrapping the object in a variant keeps its own type, which is what makes json::write follow
  // the member order instead of sorting keys.
  writeNow(preference_keys::editorSession, QString::fromUtf8(json::write(QVariant::fromValue(session))));
  co_return;
}

QCoro::Task<> AppPreferences::clearEditorSession() {
  m_store->remove(preference_keys::editorSession);
  m_store->sync();
  co_return;
}

namespace {
AppPreferences* g_boundPreferences = nullptr;
}

void bindAppPreferences(AppPreferences* preferences) { g_boundPreferences = preferences; }

AppPreferences& appPreferences() {
  if (!g_boundPreferences) throw std::logic_error("AppPreferences must be overridden at startup.");
  return *g_boundPreferences;
}

}  // namespace kav
