#pragma once

#include <QString>
#include <QCoro/QCoroTask>
#include <qt6keychain/keychain.h>

// Awaitable forms of the credential store's jobs.
namespace kav {

struct KeychainRead {
  QKeychain::Error error = QKeychain::NoError;
  QString value;
};

namespace keychain {

QCoro::Task<KeychainRead> read(QString service, QString key);
QCoro::Task<QKeychain::Error> write(QString service, QString key, QString value);
QCoro::Task<QKeychain::Error> remove(QString service, QString key);

}  // namespace keychain
}  // namespace kav
