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

QCoro::Task<> TokenStorage::clear() {
  // A missing entry is the wanted outcome. Anything else may leave the token behind, to sign
  // the user in again at the next start: the caller must hear of it.
  const QKeychain::Error error = co_await keychain::remove(m_serviceName, sessionTokenKey);
  if (error == QKeychain::NoError || error == QKeychain::EntryNotFound) co_return;
  // A store that cannot be reached at all holds nothing this machine can read back: only a token
  // still readable after the failed delete is left behind.
  const KeychainRead left = co_await keychain::read(m_serviceName, sessionTokenKey);
  if (left.error == QKeychain::NoError && !left.value.isEmpty())
    throw TokenStorageError(QStringLiteral("The credential store did not delete the session (error %1).").arg(int(error)));
}

QCoro::Task<> TokenStorage::clearAll() {
  std::vector<QCoro::Task<QKeychain::Error>> pending;
  for (const QString& key : allKeys()) pending.push_back(keychain::remove(m_serviceName, key));
  for (auto& task : pending) co_await task;
}

}  // namespace kav
