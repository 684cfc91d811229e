#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace kav::test {

// A small picture whose every pixel differs, with a see-through corner, so lost channels,
// swapped colours or flipped rows show up.
QImage patternImage(int width, int height);

// Writes the picture with Qt's writer ("png", "jpg", "webp", "tiff", "bmp"; "gif" through ffmpeg).
QString writeImageFile(const QString& folder, const QString& name, const QImage& image, const char* format);

// A real HEIC made by libheif's encoder from the picture; empty when the encoder failed.
QString writeHeicFile(const QString& folder, const QString& name, const QImage& image);

// A valid PNG that claims a 20000x20000 picture while staying tiny on disk (1-bit grey, zeros).
QByteArray hugePngBytes();

QString writeBytes(const QString& folder, const QString& name, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

// The filter type byte of every row of an 8-bit RGBA, non-interlaced PNG.
std::vector<int> pngRowFilters(const QByteArray& png);

}  // namespace kav::test
