#pragma once

#include <QString>
#include <QStringList>
#include <QCoro/QCoroTask>
#include <qt6keychain/keychain.h>
#include <optional>
#include <stdexcept>

namespace kav {

// The credential store refused to delete an entry; it may still be there.
class TokenStorageError : public std::runtime_error {
 public:
  explicit TokenStorageError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The session token in the platform's secure credential storage (Secret Service, Credential
// Manager, Keychain). Only a sign-in writes the session token. Without a working
// credential store nothing is read, so the user is simply signed out: there is no clear-text fallback.
class TokenStorage {
 public:
  static inline const QString sessionTokenKey = QStringLiteral("kavendum.session.token");
  static inline const QString appleUserIdKey = QStringLiteral("kavendum.apple.userId");
  static inline const QString appleNameKey = QStringLiteral("kavendum.apple.name");
  static inline const QString appleEmailKey = QStringLiteral("kavendum.apple.email");

  static QString defaultServiceName() { return QStringLiteral("Kavendum"); }
  static QStringList allKeys() { return {sessionTokenKey, appleUserIdKey, appleNameKey, appleEmailKey}; }

  // `serviceName` groups the entries in the credential store; tests use their own.
  explicit TokenStorage(QString serviceName = defaultServiceName());
  virtual ~TokenStorage() = default;

  // None when nothing (or an empty text) is stored, or the store cannot be reached.
  QCoro::Task<std::optional<QString>> readToken() const;
  // Keeps the token of a new session; throws TokenStorageError when the store refuses.
  virtual QCoro::Task<> writeToken(QString token);
  // Deletes the session token only; throws TokenStorageError when the token can still be read
  // afterwards (an entry that is already gone is fine).
  virtual QCoro::Task<> clear();
  // Deletes the session token and the Sign in with Apple entries, all requests issued at once;
  // throws TokenStorageError as clear() does.
  QCoro::Task<> clearAll();

  const QString& serviceName() const { return m_serviceName; }

 protected:
  // One entry's delete request. A locked keyring may answer success and keep the entry, which is
  // why every delete is read back.
  virtual QCoro::Task<QKeychain::Error> removeEntry(QString key);

 private:
  QCoro::Task<> throwIfTokenLeft(QKeychain::Error deleteError) const;

  QString m_serviceName;
};

}  // namespace kav
