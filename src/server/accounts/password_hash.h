#pragma once

#include <QByteArray>
#include <QString>

namespace kav::server {

// Argon2id through libsodium, in its self-describing text form ("$argon2id$v=19$m=…"), so the
// cost can rise later without breaking stored hashes. Slow on purpose: call off the event loop.
QByteArray hashPassword(const QString& password);
// False for a wrong password and for a hash this code cannot read.
bool verifyPassword(const QByteArray& storedHash, const QString& password);

}  // namespace kav::server
