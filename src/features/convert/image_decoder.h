#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace kav {

// Pictures larger than this many bytes of RGBA are refused rather than decoded, the same
// ceiling Qt's image reader keeps by default.
inline constexpr qint64 kMaxDecodedImageBytes = qint64(256) * 1024 * 1024;

// Decodes the first picture of an encoded image file held in memory into 8-bit RGBA
// (QImage::Format_RGBA8888), with its stored orientation applied. HEIC/HEIF goes through
// libheif, every other format through Qt's image plugins. Empty when nothing decodes.
std::optional<QImage> decodeImage(const QByteArray& encoded);

// The HEIF path on its own: the file's primary image.
std::optional<QImage> decodeHeifImage(const QByteArray& encoded);

// True when the bytes carry a HEIF container libheif can decode.
bool looksLikeHeif(const QByteArray& encoded);

}  // namespace kav
