#pragma once

#include <QString>

// Proof Key for Code Exchange, the part both ends of a native sign-in compute alike.
namespace kav::pkce {

// BASE64URL(SHA-256(verifier)) without padding: the S256 challenge.
QString challengeFor(const QString& verifier);
// 43 to 128 characters of A-Z a-z 0-9 - . _ ~
bool isVerifier(const QString& text);
// `bytes` bytes from the system's random source, in base64url without padding.
QString randomText(int bytes);

}  // namespace kav::pkce
