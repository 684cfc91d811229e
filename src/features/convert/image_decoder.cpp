/*
 * Decodes an image held in memory to RGBA, choosing the path by content and not by file name:
 * bytes that libheif recognises go to libheif, the rest to Qt's image reader. Sizes known ahead of
 * decoding are checked against the memory ceiling first, and a failure comes back as an empty
 * value.
 */
#include "image_decoder.h"

#include <QBuffer>
#include <QImageReader>
#include <libheif/heif.h>
#include <memory>
#include <mutex>

namespace kav {
namespace {

// Images may be decoded on worker threads, so the setup must run once even when two calls arrive
// together.
void ensureHeifInitialised() {
  static std::once_flag once;
  std::call_once(once, [] { heif_init(nullptr); });
}

// This and the next two deleters let unique_ptr release libheif's objects, so an early return
// frees whatever was made so far.
struct HeifContextDeleter {
  void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HeifHandleDeleter {
  void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct HeifImageDeleter {
  void operator()(heif_image* image) const { heif_image_release(image); }
};

// At 4 bytes a pixel, 8192 x 8192 meets the ceiling exactly and still passes. The 64-bit
// parameters keep a product such as 30000 x 30000 x 4 from overflowing an int.
bool fitsDecodeCeiling(qint64 width, qint64 height) {
  return width > 0 && height > 0 && width * height * 4 <= kMaxDecodedImageBytes;
}

}  // namespace

bool looksLikeHeif(const QByteArray& encoded) {
  if (encoded.size() < 12) return false;
  ensureHeifInitialised();
  const auto* data = reinterpret_cast<const uint8_t*>(encoded.constData());
  // At most the first 4096 bytes are examined, which also keeps the length within int.
  return heif_check_filetype(data, static_cast<int>(std::min<qsizetype>(encoded.size(), 4096))) ==
         heif_filetype_yes_supported;
}

std::optional<QImage> decodeHeifImage(const QByteArray& encoded) {
  ensureHeifInitialised();
  std::unique_ptr<heif_context, HeifContextDeleter> context(heif_context_alloc());
  if (!context) return std::nullopt;
  // The context refers to the caller's bytes instead of copying them, so they must stay unchanged
  // until it is freed.
  if (heif_context_read_from_memory_without_copy(context.get(), encoded.constData(), encoded.size(), nullptr).code !=
      heif_error_Ok)
    return std::nullopt;

  heif_image_handle* rawHandle = nullptr;
  if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok) return std::nullopt;
  std::unique_ptr<heif_image_handle, HeifHandleDeleter> handle(rawHandle);
  // Checked on the handle, before decoding allocates memory for the pixels.
  if (!fitsDecodeCeiling(heif_image_handle_get_width(handle.get()), heif_image_handle_get_height(handle.get())))
    return std::nullopt;

  // Default decoding options apply the file's rotation and mirroring.
  heif_image* rawImage = nullptr;
  if (heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr).code !=
      heif_error_Ok)
    return std::nullopt;
  std::unique_ptr<heif_image, HeifImageDeleter> image(rawImage);

  const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
  const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
  int stride = 0;
  const uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  if (!plane || !fitsDecodeCeiling(width, height)) return std::nullopt;

  QImage pixels(width, height, QImage::Format_RGBA8888);
  if (pixels.isNull()) return std::nullopt;
  const qsizetype rowBytes = qsizetype(width) * 4;
  // Copied row by row because the stride may exceed the pixel bytes: a width of 5 needs 20 bytes,
  // yet the next row may start further on.
  for (int y = 0; y < height; ++y) memcpy(pixels.scanLine(y), plane + qsizetype(y) * stride, rowBytes);
  return pixels;
}

std::optional<QImage> decodeImage(const QByteArray& encoded) {
  if (encoded.isEmpty()) return std::nullopt;
  if (looksLikeHeif(encoded)) return decodeHeifImage(encoded);

  QBuffer buffer;
  buffer.setData(encoded);
  if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  // A format that cannot tell its size before decoding gives an invalid one and goes straight to
  // the read.
  if (size.isValid() && !fitsDecodeCeiling(size.width(), size.height())) return std::nullopt;
  QImage decoded;
  if (!reader.read(&decoded) || decoded.isNull()) return std::nullopt;
  // Converting the moved-from picture lets Qt reuse its buffer when the pixel size matches,
  // so only one copy of the pixels is alive at a time.
  QImage rgba = std::move(decoded).convertToFormat(QImage::Format_RGBA8888);
  if (rgba.isNull()) return std::nullopt;
  return rgba;
}

}  // namespace kav
