/*
 * Encodes a picture into bytes in memory, JPEG through Qt's image writer and PNG through libpng,
 * where the row filter and compression level are set directly. encodePng prepares the row pointers
 * and the output array, and writePng makes the libpng calls on them.
 */
#include "image_encoder.h"

#include <QBuffer>
#include <QImageWriter>
#include <csetjmp>
#include <png.h>

namespace kav {
namespace {

// The I/O pointer is the output array given to png_set_write_fn; libpng calls this for each piece
// of the file.
void appendToBuffer(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

// Passing null instead would make libpng use its default flush, which takes the output pointer for
// a FILE.
void noFlush(png_structp) {}

// libpng reports errors by longjmp; nothing with a destructor may be created between setjmp
// and the end of this function, which is why the output and the rows live in the caller.
bool writePng(const QImage& rgba, QByteArray* out, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // The first pass returns zero and goes on; a libpng error further down lands here again with a
  // nonzero value, and both structs are freed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, appendToBuffer, noFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rgba.width()), static_cast<png_uint_32>(rgba.height()), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
  png_set_compression_level(png, kPngCompressionLevel);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::optional<QByteArray> encodeJpeg(const QImage& rgba) {
  if (rgba.isNull()) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(kJpegQuality);
  if (!writer.write(rgba)) return std::nullopt;
  return bytes;
}

std::optional<QByteArray> encodePng(const QImage& rgba) {
  if (rgba.isNull()) return std::nullopt;
  // The header written by writePng promises 4 bytes a pixel in RGBA order, so other layouts are
  // converted first. This image also owns the memory the row pointers refer to.
  const QImage pixels = rgba.format() == QImage::Format_RGBA8888 ? rgba : rgba.convertToFormat(QImage::Format_RGBA8888);
  std::vector<png_bytep> rows(static_cast<size_t>(pixels.height()));
  for (int y = 0; y < pixels.height(); ++y) rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels.constScanLine(y));
  QByteArray bytes;
  if (!writePng(pixels, &bytes, rows.data())) return std::nullopt;
  return bytes;
}

}  // namespace kav
