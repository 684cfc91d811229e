/*
 * Turns passwords into libsodium hash strings and checks passwords against them, with both entry
 * points initialising the library first.
 */
#include "server/accounts/password_hash.h"

#include <sodium.h>
#include <stdexcept>

namespace kav::server {

namespace {

void initialiseSodium() {
  // Runs once even when several threads hash at the same time; sodium_init() returns 1 if the
  // library was already set up, hence >= 0.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

QByteArray hashPassword(const QString& password) {
  initialiseSodium();
  const QByteArray utf8 = password.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw std::runtime_error("out of memory while hashing a password");
  // The text is zero-terminated within the buffer, so the copy stops there.
  return QByteArray(out);
}

bool verifyPassword(const QByteArray& storedHash, const QString& password) {
  initialiseSodium();
  // A hash with its terminator must fit in crypto_pwhash_STRBYTES, so longer values are refused
  // before libsodium sees them.
  if (storedHash.isEmpty() || storedHash.size() >= crypto_pwhash_STRBYTES) return false;
  const QByteArray utf8 = password.toUtf8();
  return crypto_pwhash_str_verify(storedHash.constData(), utf8.constData(),
                                  static_cast<unsigned long long>(utf8.size())) == 0;
}

}  // namespace kav::server
