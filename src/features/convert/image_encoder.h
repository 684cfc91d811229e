#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace kav {

inline constexpr int kJpegQuality = 90;
inline constexpr int kPngCompressionLevel = 6;

// JPEG at quality 90; the alpha channel is dropped. Empty on failure.
std::optional<QByteArray> encodeJpeg(const QImage& rgba);

// 8-bit RGBA PNG, every row with the Paeth filter, zlib level 6. Empty on failure.
std::optional<QByteArray> encodePng(const QImage& rgba);

}  // namespace kav
