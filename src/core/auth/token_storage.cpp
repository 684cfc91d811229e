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

QCoro::Task<> TokenStorage::clear() {
  // A missing entry is the wanted outcome; a store that cannot be reached holds nothing we could read.
  co_await keychain::remove(m_serviceName, sessionTokenKey);
}

QCoro::Task<> TokenStorage::clearAll() {
  std::vector<QCoro::Task<QKeychain::Error>> pending;
  for (const QString& key : allKeys()) pending.push_back(keychain::remove(m_serviceName, key));
  for (auto& task : pending) co_await task;
}

}  // namespace kav
