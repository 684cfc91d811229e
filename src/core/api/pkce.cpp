/*
 * Makes and checks the texts of a PKCE exchange. A verifier can come from randomText, and
 * challengeFor derives its challenge; neither calls isVerifier, so checking the form is up to the
 * caller.
 */
#include "core/api/pkce.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

namespace kav::pkce {

QString challengeFor(const QString& verifier) {
  // Verifier characters are all ASCII, so Latin-1 loses nothing. The 32-byte digest always gives
  // 43 characters.
  const QByteArray digest = QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256);
  return QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

bool isVerifier(const QString& text) {
  if (text.size() < 43 || text.size() > 128) return false;
  for (QChar c : text) {
    // Ranges are spelled out because QChar::isLetter would also accept letters such as é.
    const bool unreserved = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
                            c == QLatin1Char('.') || c == QLatin1Char('_') || c == QLatin1Char('~');
    if (!unreserved) return false;
  }
  return true;
}

// 32 bytes give 43 characters and 96 give 128, so counts from 32 to 96 pass isVerifier.
QString randomText(int bytes) {
  QByteArray random(bytes, Qt::Uninitialized);
  for (char& byte : random) byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
  return QString::fromLatin1(random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace kav::pkce
