#include "core/auth/token_storage.h"

#include "core/auth/keychain_jobs.h"

#include <vector>

namespace kav {

TokenStorage::TokenStorage(QString serviceName) : m_serviceName(std::move(serviceName)) {}

QCoro::Task<std::optional<QString>> TokenStorage::readToken() const {
  const KeychainRead read = co_await keychain::read(m_serviceName, sessionTokenKey);
  if (read.error != QKeychain::NoError || read.value.isEmpty()) co_return std::nullopt;
  co_return read.value;
}

QCoro::Task<> TokenStorage::writeToken(QString token) {
  const QKeychain::Error error = co_await keychain::write(m_serviceName, sessionTokenKey, token);
  if (error != QKeychain::NoError)
    throw TokenStorageError(QStringLiteral("The credential store did not keep the session (error %1).").arg(int(error)));
}

QCoro::Task<QKeychain::Error> TokenStorage::removeEntry(QString key) {
  return keychain::remove(m_serviceName, std::move(key));
}

QCoro::Task<> TokenStorage::throwIfTokenLeft(QKeychain::Error deleteError) const {
  // A token still readable after the delete, whatever the store answered, would sign the user
  // in again at the next start: the caller must hear of it. A store that cannot be reached at
  // all holds nothing this machine can read back.
  const KeychainRead left = co_await keychain::read(m_serviceName, sessionTokenKey);
  if (left.error == QKeychain::NoError && !left.value.isEmpty())
    throw TokenStorageError(
        QStringLiteral("The credential store did not delete the session (error %1).").arg(int(deleteError)));
}

QCoro::Task<> TokenStorage::clear() {
  const QKeychain::Error error = co_await removeEntry(sessionTokenKey);
  co_await throwIfTokenLeft(error);
}

QCoro::Task<> TokenStorage::clearAll() {
  std::vector<QCoro::Task<QKeychain::Error>> pending;
  for (const QString& key : allKeys()) pending.push_back(removeEntry(key));
  QKeychain::Error tokenError = QKeychain::NoError;
  for (auto& task : pending) {
    const QKeychain::Error error = co_await task;
    if (&task == &pending.front()) tokenError = error;
  }
  co_await throwIfTokenLeft(tokenError);
}

}  // namespace kav
